#pragma once
// Keeping a reading in the journal, at the user's request: a small dialog
// asks for an optional question and notes, then the reading is written.

#include "journal/lecture.h"

class QWidget;

// True when the reading was kept; a failure is told to the user.
bool gardeDansLeJournal(QWidget* parent, Lecture lecture);

// Opens the journal for a window about to use it, telling the user that a
// damaged file was set aside, or why the journal cannot be used at all.
bool ouvreLeJournal(QWidget* parent);

// Tells the user that a change to the journal failed, and why.
void signaleEchecDuJournal(QWidget* parent, const QString& titre);
