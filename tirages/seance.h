#pragma once
// The reading in progress, from the menu's choice to the report: the spread
// chosen, how its cards are drawn, what was typed, the deck and the cards
// laid. One lives for the whole run, held by the menu and handed to each
// window it opens; nothing in it is reset when a window opens or closes, so
// a spread opened again finds it as the last reading left it.

#include "deck/jeu.h"

#include <QString>
#include <array>

struct Tirage;

// Random cards from a shuffled deck, or cards typed from a physical deck
// (the deck then in card order). The journal keeps the number.
enum class ModeTirage : short { Automatique = 0, Manuel = 1 };

struct Seance {
    const Tirage* typeTirage = nullptr;  // the menu's choice; none at start
    ModeTirage modeTirage = ModeTirage::Automatique;
    // What was typed in the dialog's boxes 1..14, as typed.
    std::array<QString, 15> saisie;
    Jeu jeu;
    // Deck positions of the triangle's and the Velmira's cards 1..13; 0 is no card.
    std::array<int, 14> lame{};
    // Deck position of the Velmira's cut card; 0 is none.
    int coupe = 0;

    // The cross's own cards, which a later cross reading finds as the last
    // one left them: places 1..5 (5: the centre, or the featured card
    // between deals), and the two complements.
    std::array<int, 6> croix{};
    int compl1 = 0;
    int compl2 = 0;
    // Whether the first complement of this deal is drawn already.
    bool compl1Tire = false;
    // Whether croix[1..4] hold typed entries rather than drawn positions: a
    // typed card never counts as drawn when the featured card is picked.
    bool croixSaisies = false;

    bool automatique() const { return modeTirage == ModeTirage::Automatique; }
    // The deck for the mode: shuffled when automatic, in card order otherwise.
    void prepareJeu() { jeu.prepare(automatique()); }
};
