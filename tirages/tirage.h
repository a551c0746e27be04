#pragma once
// What the program knows of a spread: its name, the places its cards lie at,
// the entry boxes of the draw-mode dialog it uses, its report and its window.
// Each spread declares one, in its window's file; the table of spreads lists
// them (spreads/tirages.h). Nothing else needs to know which spreads exist.

#include "texts/rapport.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>

class FenetreTirage;
struct Seance;

struct Tirage {
    // The number the journal keeps for it.
    short numero;
    // As the menu names it: "Tirage en Triangle".
    QString nom;
    // The name of each place, by the entry number (1..14) of the dialog's
    // box that fills it; empty where the spread has no such box.
    std::array<QString, 15> places;
    // Boxes 1..cases are shown in manual mode, and 1..casesRequises must
    // each name a card; the others may stay empty.
    int cases;
    int casesRequises;
    // The dialog's captions this spread shows beside its boxes, by name.
    QList<const char*> legendes;
    // The menu's choice for this spread, by name; when its window closes,
    // the keyboard comes back to that choice if `focusAuRetour`.
    const char* choixDuMenu;
    bool focusAuRetour;
    Rapport rapport;
    // Loads its window for the reading in progress; the window shows itself.
    FenetreTirage* (*ouvre)(std::shared_ptr<Seance> seance) = nullptr;
};

// The place filled by entry `numero`, or empty.
QString nomDeLaPlace(const Tirage& tirage, int numero);

// For readings the journal keeps under a number no spread has (a journal
// written by a later version): "Tirage inconnu", with no place names and no
// window.
extern const Tirage tirageInconnu;
