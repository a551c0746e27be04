#pragma once
// Start-up, and the variables through which the windows pass a reading from
// one to the next. They live for the whole run, start at the values below and
// are never reset by opening or closing a window.

#include <QString>
#include <array>

class frmTirage;

// The spread chosen in the menu: 0 none yet, 1 triangle, 2 cross, 3 Velmira.
extern short typeTirage;
// 0 automatic (cards drawn at random, deck shuffled); 1 manual (numbers typed
// from a physical deck, deck in card order), also while the browser is open.
extern short modeTirage;
// What was typed in the draw-mode dialog's boxes 1..14, as typed.
extern std::array<QString, 15> saisie;
// Deck positions of the triangle and Velmira cards 1..13; 0 is no card.
extern std::array<int, 14> lame;
// Deck position of the Velmira cut card; 0 or less is no cut card.
extern float coupe;

// Loads the main menu, which shows itself. Does not run the event loop.
void Main();

// The main menu, which lives from start-up to the end of the program.
frmTirage* menuPrincipal();

// "Fin": every window closes and the program ends at once.
void finProgramme();
