#pragma once
// The spreads the program offers, in the menu's order: each one's
// description, with its answer and how its board deals it. The windows add
// theirs to each (spreads/tirages.h); the tools read this table alone.

#include "tirages/tirage.h"

#include <span>

extern const Tirage tirageEnTriangle;
extern const Tirage tirageEnCroix;
extern const Tirage tirageDeLaVelmira;
extern const Tirage tirageLameDuJour;

std::span<const Tirage* const> lesTirages();

// The spread the journal keeps under this number; tirageInconnu if none.
const Tirage& tirageNumero(short numero);
