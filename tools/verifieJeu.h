#pragma once
// The deck checker for deck authors: everything that would make a deck
// folder read wrong, each fault on a line of its own in French.

#include <QString>
#include <QStringList>

struct BilanDuJeu {
    QStringList defauts;
    int clesLuesPresentes = 0;
    int imagesBonnes = 0;
    int dessinsBons = 0;  // vector drawings beside the GIFs that the program draws from
    int figuresNommees = 0;
};

// Looks at the deck in `dossier`: every key the program reads that its
// database lacks, keys it holds that the program never reads, records out
// of order or not in Windows-1252, pictures missing or not 201 x 349 GIF, and
// a names list ("figures.txt") that cannot be read, where there is one, and
// vector drawings beside the GIFs that the program would refuse.
BilanDuJeu verifieJeu(const QString& dossier);
