#pragma once
// A message to the user that does not block the window it comes from, shown
// at most once per run for each subject (a missing database, a missing
// picture), so a reading with many lookups does not bury the user in boxes.

#include <QString>

void avertirUneFois(const QString& sujet, const QString& message);

// For tests only: lets a test see the message of a subject again.
void oublieAvertissements();
