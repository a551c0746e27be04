#pragma once
// The table of spreads: every spread the program offers, in the menu's
// order, each with what its windows add to its description: its choice in
// the menu, the plan of its board the draw-mode dialog shows, and its
// window. The menu, the draw-mode dialog and the journal read it; a spread
// is added by its own files, a row of the core's table (lesTirages) and one
// of this one, in the same order.

#include "tirages/lesTirages.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <span>

class FenetreTirage;
struct Lecture;
struct Seance;

// Where the draw-mode dialog lays one of its boxes on the plan of the board:
// the cell of a small grid (columns from the left, rows from the top, from
// 0) matching where the board lays that place's card, and the short name
// written above the box. The place's full name is the box's tooltip.
struct CaseDuPlan {
    int colonne;
    int ligne;
    QString legende;
};

struct Presentation {
    const Tirage& tirage;
    // The menu's choice for this spread, by name; when its window closes,
    // the keyboard comes back to that choice if `focusAuRetour`.
    const char* choixDuMenu;
    bool focusAuRetour;
    // The plan of the board, box by box: boxes 1..tirage.cases in order, so
    // that a user copying a spread from the table types each card where it lies.
    QList<CaseDuPlan> plan;
    // Loads its window for the reading in progress; the window shows itself.
    FenetreTirage* (*ouvre)(std::shared_ptr<Seance> seance);
};

using TableDesTirages = std::span<const Presentation* const>;

TableDesTirages tirages();

// Shows a reading kept in the journal again on its spread's own board: its
// cards at their places, as if typed in from a physical deck (nothing is
// drawn, the random source is left alone), and the report it was kept
// with. The reading in progress is its own: the menu's is left as it was.
// Null for a spread this program does not know.
FenetreTirage* rouvreLaLecture(const Lecture& lecture);

// What a reading reopened keeps in its reading in progress
// (Seance::propre): the report as it was kept, which its window shows
// rather than have the spread's answer write it again.
struct RapportGarde {
    std::optional<QString> texte;
};
