#pragma once
// The reading in progress, from the menu's choice to the report: the spread
// chosen, how its cards are drawn, what was typed, the deck and the cards
// laid. One lives for the whole run, held by the menu and handed to each
// window it opens; nothing in it is reset when a window opens or closes, so
// a spread opened again finds it as the last reading left it.

#include "deck/jeu.h"
#include "tirages/tirage.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

// Random cards from a shuffled deck, or cards typed from a physical deck
// (the deck then in card order). The journal keeps the number.
enum class ModeTirage : short { Automatique = 0, Manuel = 1 };

struct Seance {
    const Tirage* typeTirage = nullptr;  // the menu's choice; none at start
    ModeTirage modeTirage = ModeTirage::Automatique;
    // What was typed in the dialog's boxes 1..nombreDeCases, as typed.
    std::array<QString, nombreDeCases + 1> saisie;
    Jeu jeu;
    // Deck positions of the cards laid 1..13 by the spreads that lay them in
    // a row (the triangle, the Velmira); 0 is no card.
    std::array<int, 14> lame{};
    // Deck position of the Velmira's cut card; 0 is none.
    int coupe = 0;
    // The time readings are dated by, and the day is told by.
    std::function<QDateTime()> horloge = [] { return QDateTime::currentDateTime(); };

    bool automatique() const { return modeTirage == ModeTirage::Automatique; }
    // The deck for the mode: shuffled when automatic, in card order otherwise.
    void prepareJeu() { jeu.prepare(automatique()); }

    // What a spread keeps of its own from one of its readings to the next
    // (the cross its cards and complements), one object of each type, made
    // the first time it is asked for.
    template <typename Propre> Propre& propre()
    {
        std::shared_ptr<void>& etat = propres[std::type_index(typeid(Propre))];
        if (!etat)
            etat = std::make_shared<Propre>();
        return *static_cast<Propre*>(etat.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> propres;
};
