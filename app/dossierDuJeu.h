#pragma once
// Where the deck is: the folder whose card pictures and database the program
// reads, made the current directory for everything that follows. The folder
// chosen is remembered (in the desktop's settings folder) for the next start.

#include <QString>

// Whether a folder holds a deck: its database or any of its card pictures.
bool contientUnJeu(const QString& dossier);

// The deck that comes with the program ("Les Figures de l'Oracle"): beside
// the executable in a build, in the data folder of an installed copy; empty
// if neither is there.
QString dossierDuJeuFourni();

// The folder to start on: the one asked for on the command line; else the
// remembered one if it still holds a deck; else the current one if it does;
// else the deck that comes with the program (else the current folder, whose
// check then says what is missing).
QString dossierDeDepart(const QString& demande, const QString& memorise, const QString& courant, const QString& fourni);

QString dossierMemorise();

// Makes `dossier` the deck folder: the current directory; the messages
// already given about the old folder's files will be given again for the
// new one. False if it cannot be entered.
bool entreDansLeJeu(const QString& dossier);
// The same, and the folder is remembered for the next start: the user chose it.
bool changeDeJeu(const QString& dossier);
