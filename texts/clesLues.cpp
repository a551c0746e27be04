/*
 * Builds the list of keys from two sources: the fixed keys, written out as numbers, and a table of
 * prefix and suffix pairs crossed with each card of the deck. Card keys are not spelled out but
 * made by cleCarte and read back by valeurCle, so they follow the key scheme of cles.h. The list
 * is built anew at each call.
 */
#include "texts/clesLues.h"

#include "deck/jeu.h"
#include "texts/cles.h"

namespace {

struct CleDeCarte {
    int prefixe, suffixe;
    const char* ou;
};

// Each row gives one key per card, so a key that serves two reports has a single row naming both,
// as prefix 3 with suffix 1 does for the triangle and the cut. A row added here adds a key for
// every card.
const CleDeCarte clesDeCarte[] = {
    {prefixeGeneral, sensGeneral, "sens général, première partie"},
    {prefixeGeneral, 1, "Croix, place 1 « ce qui vous concerne »"},
    {prefixeGeneral, 2, "Croix, place 2 « ce qui s'oppose à vous »"},
    {prefixeGeneral, 3, "Croix, place 3 « ce qui vous aide »"},
    {prefixeGeneral, 4, "Croix, place 4 « ce qui est en jeu »"},
    {prefixeGeneral, centreOuComplement, "Croix, centre « la synthèse » et compléments"},
    {prefixeGeneral, suiteDuSens, "sens général, seconde partie"},
    {prefixeVelmira, bandeUn, "Velmira, première bande « ce qui est vôtre »"},
    {prefixeVelmira, bandeDeux, "Velmira, deuxième bande « les événements extérieurs »"},
    {prefixeVelmira, resultatDeBande, "Velmira, lame de résultat"},
    {prefixeVelmira, bandeTrois, "Velmira, troisième bande « l'avenir immédiat » et ultime précision"},
    {prefixeTriangle, coupeOuPremierePlace, "Triangle, 1ère lame « les forces en présence » et coupe de la Velmira"},
    {prefixeTriangle, 2, "Triangle, 2ème lame « le futur immédiat »"},
    {prefixeTriangle, 3, "Triangle, 3ème lame « l'issue possible »"},
    {prefixeTriangle, 4, "Triangle, 4ème lame « la synthèse »"},
    {prefixeTriangle, conseilDuJour, "la lame du jour, son conseil pour la journée"},
};

}  // namespace

QList<CleLue> clesLues()
{
    // These repeat the fixed keys of cles.h as plain numbers, "0801" as 801, and nothing ties the
    // two together: a key changed there must be changed here as well.
    QList<CleLue> cles = {
        {0, 0, QStringLiteral("l'introduction")},
        {2, 0, QStringLiteral("l'aide")},
        {801, 0, QStringLiteral("Croix, titre de la place 1")},
        {802, 0, QStringLiteral("Croix, titre de la place 2")},
        {803, 0, QStringLiteral("Croix, titre de la place 3")},
        {804, 0, QStringLiteral("Croix, titre de la place 4")},
        {805, 0, QStringLiteral("Croix, titre du centre")},
        {806, 0, QStringLiteral("Croix, titre du premier complément")},
        {807, 0, QStringLiteral("Croix, titre du second complément")},
        {808, 0, QStringLiteral("la conclusion de chaque tirage")},
        {809, 0, QStringLiteral("Velmira, titre de l'analyse")},
        {810, 0, QStringLiteral("Velmira, titre de la coupe")},
        {811, 0, QStringLiteral("Velmira, titre de la première bande")},
        {812, 0, QStringLiteral("Velmira, titre de la deuxième bande")},
        {813, 0, QStringLiteral("Velmira, titre de la troisième bande")},
        {814, 0, QStringLiteral("Velmira, titre des résultats")},
        {815, 0, QStringLiteral("Velmira, titre de l'ultime précision")},
        {816, 0, QStringLiteral("Velmira, annonce du résultat de chaque bande")},
        {817, 0, QStringLiteral("la lame du jour, son titre")},
        {818, 0, QStringLiteral("la lame du jour, ses mots de la fin")},
    };
    // Card by card, in table order within each, so a card's sixteen keys stay together: card 5
    // with prefix 1 and suffix 0 gives "1050", stored as 1050.
    for (int carte = 1; carte <= nombreDeLames; ++carte)
        for (const CleDeCarte& c : clesDeCarte)
            cles.append(
                {qint32(valeurCle(cleCarte(c.prefixe, codeDeLame(carte), c.suffixe))), carte, QString::fromUtf8(c.ou)});
    return cles;
}
