#pragma once
// A yes-or-no question in French before a step that cannot be undone
// (replacing a file, deleting a reading): "Annuler" is the default.

#include <QString>

class QWidget;

// True when the user chose `oui`. `nom` names the box for tests.
bool confirme(QWidget* parent, const char* nom, const QString& titre, const QString& texte, const QString& oui);
