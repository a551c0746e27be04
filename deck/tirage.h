#pragma once
// The reading in progress: the variables through which the windows pass it
// from one to the next. They live for the whole run, start at the values
// below and are never reset by opening or closing a window.

#include <QString>
#include <array>

// The spread chosen in the menu.
constexpr short aucunTirage = 0;
constexpr short tirageTriangle = 1;
constexpr short tirageCroix = 2;
constexpr short tirageVelmira = 3;
extern short typeTirage;

// How the cards are drawn: at random, the deck shuffled; or typed from a
// physical deck, the deck in card order (also while the browser is open).
constexpr short modeAutomatique = 0;
constexpr short modeManuel = 1;
extern short modeTirage;

// What was typed in the draw-mode dialog's boxes 1..14, as typed.
extern std::array<QString, 15> saisie;
// Deck positions of the triangle and Velmira cards 1..13; 0 is no card.
extern std::array<int, 14> lame;
// Deck position of the Velmira cut card; 0 or less is no cut card.
extern float coupe;
