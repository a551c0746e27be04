#pragma once
// The table of spreads: every spread the program offers, in the menu's
// order. The menu, the draw-mode dialog and the journal read it; a spread is
// added by its own files and one line of the table.

#include "tirages/tirage.h"

#include <span>

std::span<const Tirage* const> tirages();

// The spread the journal keeps under this number; tirageInconnu if none.
const Tirage& tirageNumero(short numero);
