#pragma once
// What a save or an export must never write over: the files the program
// keeps (the journal and what SQLite keeps beside it, the settings) and the
// files of the deck in use. Told by the file itself (its device and inode),
// so that a link or another path to one of them is refused too.

#include <QString>

// Why `chemin` may not be written to, as a French sentence for the user;
// empty when it may.
QString cibleProtegee(const QString& chemin);
