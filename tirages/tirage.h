#pragma once
// What the program knows of a spread: its name, the places its cards lie at,
// the entry boxes of the draw-mode dialog it uses, and its report with the
// answer that writes it. Each spread declares one, in its window's file,
// beside what its window adds (spreads/tirages.h). Nothing else needs to
// know which spreads exist.

#include "texts/rapport.h"

#include <QList>
#include <QString>
#include <array>

class FichierRapport;
struct Jeu;

// The draw-mode dialog's boxes, 1..nombreDeCases: as many as the largest
// spread has places.
constexpr int nombreDeCases = 14;

// The deck position of the card at each place of a reading, by the entry
// number of the box that fills it (1..nombreDeCases); 0 where no card lies.
using Places = std::array<int, nombreDeCases + 1>;

struct Tirage {
    // The number the journal keeps for it.
    short numero;
    // As the menu names it: "Tirage en Triangle".
    QString nom;
    // The name of each place, by the entry number of the dialog's box that
    // fills it; empty where the spread has no such box.
    std::array<QString, nombreDeCases + 1> places;
    // Boxes 1..cases are shown in manual mode, and 1..casesRequises must
    // each name a card; the others may stay empty.
    int cases;
    int casesRequises;
    // Its report, and the answer that writes it from the cards at its places.
    Rapport rapport;
    void (*ecritReponse)(FichierRapport& rapport, const Jeu& jeu, const Places& places) = nullptr;
    // How its board deals a reading at random: runs of places in the order
    // it draws them, each card drawn apart from those of the places before
    // it in its run, and from no other.
    QList<QList<int>> donne = {};
};

// A whole reading of `tirage` dealt at random from the deck's positions, as
// its board deals it; 0 at the places it does not deal.
Places donneAuHasard(const Tirage& tirage);

// The place filled by entry `numero`, or empty.
QString nomDeLaPlace(const Tirage& tirage, int numero);

// For readings the journal keeps under a number no spread has (a journal
// written by a later version): "Tirage inconnu", with no place names and no
// answer.
extern const Tirage tirageInconnu;
