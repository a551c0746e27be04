#pragma once
// The written answers of the spreads, into the report they are given. They
// read only the cards at the places of the reading and the database, nothing
// of a window; each spread's description names its own.

#include "tirages/tirage.h"

class FichierRapport;
struct Jeu;

// The text of a card key, prefix, code of the card at `position` of `jeu`
// and suffix. A position that is no card writes nothing.
void texteDeLame(FichierRapport& rapport, const Jeu& jeu, int prefixe, int position, int suffixe);

// The triangle: the title, then for places 1..4 a heading and the card's
// general meaning, its meaning at that place and the rest of its general
// meaning; then the closing text.
void ecritReponseTriangle(FichierRapport& rapport, const Jeu& jeu, const Places& places);

// The cross: for places 1..5 a heading, the card's general meaning and its
// meaning at that place; then each complement present (places 6 and 7) with
// its heading;
// then the closing text.
void ecritReponseCroix(FichierRapport& rapport, const Jeu& jeu, const Places& places);

// La lame du jour: the heading, the card's general meaning in its two
// parts, its advice for the day, then the day's closing words.
void ecritLameDuJour(FichierRapport& rapport, const Jeu& jeu, const Places& places);

// The Velmira: the cut card (place 14, when there is one), the three bands
// with their result cards, the results again, the complementary card (place
// 13, when the reading has one) and the closing text.
void ecritAnalyseVelmira(FichierRapport& rapport, const Jeu& jeu, const Places& places);
