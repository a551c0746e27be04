#pragma once
// Saving a text the user asked for (a reading, the journal) to a file of the
// user's choice: the save dialog, our own French confirmation before
// replacing a file, and a message naming the file when the write fails.

#include <QDir>
#include <QString>
#include <optional>

class QWidget;

// Writes `contenu` in UTF-8 to `chemin`, all or nothing; false, with the
// reason, on failure.
bool ecritFichierTexte(const QString& chemin, const QString& contenu, QString* erreur = nullptr);

// Asks where to save, proposing `nomPropose` in the folder last saved into,
// and confirms replacing a file that exists; the path, or nothing when the
// user gave up.
std::optional<QString> demandeOuEnregistrer(QWidget* parent, const QString& titre, const QString& nomPropose);

// The folder of a file just saved, proposed for the next save.
void retiensLeDossier(const QString& chemin);
// Where a file is proposed: the folder saved into last, remembered from run
// to run, or the home folder.
QDir dossierPropose();

// Says that `chemin` could not be saved, and why.
void signaleEchec(QWidget* parent, const QString& titre, const QString& chemin, const QString& erreur);

// Asks where, then saves. False when the user gave up or the write failed
// (the user was told).
bool enregistreSous(QWidget* parent, const QString& titre, const QString& nomPropose, const QString& contenu);
