#pragma once
// Saving a text the user asked for (a reading, the journal) to a file of the
// user's choice: the save dialog, our own French confirmation before
// replacing a file, and a message naming the file when the write fails.

#include <QString>

class QWidget;

// Writes `contenu` in UTF-8 to `chemin`, all or nothing; false, with the
// reason, on failure.
bool ecritTexte(const QString& chemin, const QString& contenu, QString* erreur = nullptr);

// Asks where to save, proposing `nomPropose` in the home folder, then saves.
// False when the user gave up or the write failed (the user was told).
bool enregistreSous(QWidget* parent, const QString& titre, const QString& nomPropose, const QString& contenu);
