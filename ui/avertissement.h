#pragma once
// A message to the user that does not block the window it comes from, shown
// at most once per run for each subject (a missing database, a missing
// picture), so a reading with many lookups does not bury the user in boxes.

#include <QString>

void avertirUneFois(const QString& sujet, const QString& message);

// Makes these the messages of everything below the windows (the database,
// the reports): called once as the program starts.
void installeAvertissements();

// Counts a subject as told already: the user heard of it in another way
// (the deck's check at start lists a missing database and missing pictures).
void dejaAverti(const QString& sujet);

// For tests only: lets a test see the message of a subject again.
void oublieAvertissements();
