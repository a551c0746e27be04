/*
 * Defines the shared reading state, initially automatic with no spread chosen.
 */
#include "deck/tirage.h"

short typeTirage = aucunTirage;
short modeTirage = modeAutomatique;
std::array<QString, 15> saisie;
std::array<int, 14> lame{};
float coupe = 0;
