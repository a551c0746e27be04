#pragma once
// Keeping a reading in the journal, at the user's request: a small dialog
// asks for an optional question and notes, then the reading is written.

#include "journal/lecture.h"

#include <functional>

class QWidget;

// Asks, the boxes holding the reading's question and notes as they stand,
// then keeps the reading on the journal's thread; `gardee` runs once it is
// kept, and a failure is told to the user. What was typed is left in
// `lecture`, kept or not, for the next try. False when the user cancelled.
bool gardeDansLeJournal(QWidget* parent, Lecture& lecture, std::function<void(bool gardee)> ensuite);

// Tells the user that the journal could not do what was asked, and why.
void signaleEchecDuJournal(QWidget* parent, const QString& titre, const QString& erreur);
