/*
 * Holds the spreads as constant descriptions and gives two ways to reach them: the whole table in
 * order, or one spread by its number. Each description ties its places to the function that writes
 * the answer, the report's name and the groups the cards are dealt in. Callers get pointers or
 * references to these same objects, which last for the whole run.
 */
#include "tirages/lesTirages.h"

#include "tirages/reponses.h"

#include <array>

// Entry 0 of the names is empty so that a place's number indexes them directly: places[1] is "1ère
// Lame", and four places take five entries.
const Tirage tirageEnTriangle = {
    .numero = 1,
    .nom = QStringLiteral("Tirage en Triangle"),
    .places = {QString(), QStringLiteral("1ère Lame"), QStringLiteral("2ème Lame"), QStringLiteral("3ème Lame"),
               QStringLiteral("4ème Lame")},
    .cases = 4,
    .casesRequises = 4,
    .rapport = {"triangl.txt"},
    .ecritReponse = ecritReponseTriangle,
    .donne = {{1, 2, 3, 4}},
};

// The five cards of the cross, then its two complements, each apart from
// every card before it.
const Tirage tirageEnCroix = {
    .numero = 2,
    .nom = QStringLiteral("Tirage en Croix"),
    .places = {QString(), QStringLiteral("Lame de gauche"), QStringLiteral("Lame de droite"),
               QStringLiteral("Lame du haut"), QStringLiteral("Lame du bas"), QStringLiteral("Lame du centre"),
               QStringLiteral("Premier complément"), QStringLiteral("Second complément")},
    .cases = 7,
    .casesRequises = 5,
    .rapport = {"croixl.txt"},
    .ecritReponse = ecritReponseCroix,
    .donne = {{1, 2, 3, 4, 5, 6, 7}},
};

// The cut card is drawn first and on its own: it may be one of the twelve.
// The last precision is drawn apart from the twelve.
const Tirage tirageDeLaVelmira = {
    .numero = 3,
    .nom = QStringLiteral("Tirage de la Velmira"),
    .places = {QString(), QStringLiteral("Bande 1, lame 1"), QStringLiteral("Bande 1, lame 2"),
               QStringLiteral("Bande 1, lame 3"), QStringLiteral("Bande 2, lame 1"), QStringLiteral("Bande 2, lame 2"),
               QStringLiteral("Bande 2, lame 3"), QStringLiteral("Bande 3, lame 1"), QStringLiteral("Bande 3, lame 2"),
               QStringLiteral("Bande 3, lame 3"), QStringLiteral("Résultat 1"), QStringLiteral("Résultat 2"),
               QStringLiteral("Résultat 3"), QStringLiteral("Ultime précision"), QStringLiteral("La Coupe")},
    .cases = 14,
    .casesRequises = 13,
    .rapport = {"velmiral.txt"},
    .ecritReponse = ecritAnalyseVelmira,
    .donne = {{14}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
};

// Its one place is the places[1] that ecritLameDuJour reads.
const Tirage tirageLameDuJour = {
    .numero = 4,
    .nom = QStringLiteral("La lame du jour"),
    .places = {QString(), QStringLiteral("La lame du jour")},
    .cases = 1,
    .casesRequises = 1,
    .rapport = {"lamejour.txt"},
    .ecritReponse = ecritLameDuJour,
    .donne = {{1}},
};

std::span<const Tirage* const> lesTirages()
{
    // Static because the span only points at the array, which must outlive the call.
    static const std::array table = {&tirageEnTriangle, &tirageEnCroix, &tirageDeLaVelmira, &tirageLameDuJour};
    return table;
}

const Tirage& tirageNumero(short numero)
{
    // Matched on its number, not its rank in the table, so reordering the table keeps each number
    // on its spread: 3 passes over two entries and gives the Velmira.
    for (const Tirage* tirage : lesTirages())
        if (tirage->numero == numero)
            return *tirage;
    return tirageInconnu;
}
