#pragma once
// A short word to the user inside a window ("Lecture gardée dans le
// journal ✓"): shown over the top of a control, gone by itself after a few
// seconds, asking for no click.

#include <QString>

class QLabel;
class QWidget;

// Shows `texte` over the top of `controle`, in its window, for a few
// seconds. Returns the label, which deletes itself.
QLabel* annonce(QWidget* controle, const QString& texte);
