#pragma once
// What the deck check found in each file, remembered by the file's identity
// (device, inode, size, modification time): a deck that has not changed
// since it was last checked costs an open and a status per file, not the
// reading of its 57 pictures and drawings. The verdicts are kept in the
// user's cache folder from one run to the next; a verdict is only ever used
// for the very file it was found in.

#include "deck/fichierOrdinaire.h"

#include <optional>

// The kinds of file checked: a verdict on a picture says nothing of the same
// file read as a drawing.
enum class SorteDeFichier { Image, Dessin };

// The verdict remembered for the file of this status, or none.
std::optional<int> verdictConnu(SorteDeFichier sorte, const struct stat& etat);

// Remembers `verdict` for the file of this status. A file modified in the
// last seconds is not remembered: another write within the clock's grain
// would leave its identity as it is.
void retiensVerdict(SorteDeFichier sorte, const struct stat& etat, int verdict);

// Writes the verdicts learnt in this run into the cache folder, those of
// this run first, within a bound; a file that cannot be written is left.
void enregistreVerdicts();

// The verdicts' file in the cache folder, for tests.
QString fichierDesVerdicts();
