#pragma once
// Reading the user's data files (the database, the card pictures) safely:
// only a regular file is read, and opening never blocks, so a pipe or a
// device standing under a data file's name cannot hang the program.

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <sys/stat.h>

// A read-only descriptor on a regular file, its status in `etat`; -1 with
// errno set otherwise (EISDIR, ENODEV... for what is no regular file).
int ouvreFichierOrdinaire(const QByteArray& chemin, struct stat& etat);

// Reads `taille` bytes at `position` with positioned reads; how many it read.
qint64 lisA(int fichier, qint64 position, char* octets, qint64 taille);

// The whole regular file, if it holds at most `tailleMax` bytes.
std::optional<QByteArray> lisFichierOrdinaire(const QByteArray& chemin, qint64 tailleMax);
