/*
 * Writes the Velmira's answer in reading order: the cut card, three bands of three cards each
 * closed by its result card, the three results again, the card of place 13 and the closing text.
 * Bands go through bande and each card through ligneDeLame, which calls texteDeLame once per key.
 */
#include "deck/jeu.h"
#include "texts/cles.h"
#include "texts/rapport.h"
#include "tirages/reponses.h"

namespace {

// One card on one line: its texts, each ended by a space, then a line break.
void ligneDeLame(FichierRapport& rapport, const Jeu& jeu, int position, std::initializer_list<std::pair<int, int>> cles)
{
    // The order of the pairs is the order of the texts on the line. A position that is no card
    // writes no text, but the line break still comes.
    for (auto [prefixe, suffixe] : cles)
        texteDeLame(rapport, jeu, prefixe, position, suffixe);
    rapport.sautLigne();
}

void bande(FichierRapport& rapport, const Jeu& jeu, const Places& lames, int numero, std::array<int, 3> places,
           int suffixeBande, int resultat)
{
    texteFixe(rapport, clesBandes[numero]);
    rapport.sautLigne();
    for (int place : places)
        ligneDeLame(rapport, jeu, lames[place],
                    {{prefixeGeneral, sensGeneral}, {prefixeVelmira, suffixeBande}, {prefixeGeneral, suiteDuSens}});
    texteFixe(rapport, cleResultat);
    ligneDeLame(rapport, jeu, lames[resultat], {{prefixeGeneral, sensGeneral}, {prefixeGeneral, suiteDuSens}});
    rapport.sautLigne();
}

}  // namespace

void ecritAnalyseVelmira(FichierRapport& rapport, const Jeu& jeu, const Places& lames)
{
    const int coupe = lames[14];
    texteFixe(rapport, cleAnalyseVelmira);
    rapport.sautLigne();
    if (coupe > 0) {
        texteFixe(rapport, cleCoupe);
        rapport.sautLigne();
        ligneDeLame(rapport, jeu, coupe, {{prefixeGeneral, sensGeneral}, {prefixeTriangle, coupeOuPremierePlace}});
    }
    rapport.sautLigne();
    // Band 2, for instance, reads places 4, 5 and 6 and closes on place 11.
    bande(rapport, jeu, lames, 1, {1, 2, 3}, bandeUn, 10);
    bande(rapport, jeu, lames, 2, {4, 5, 6}, bandeDeux, 11);
    bande(rapport, jeu, lames, 3, {7, 8, 9}, bandeTrois, 12);
    texteFixe(rapport, cleResultats);
    rapport.sautLigne();
    rapport.sautLigne();
    for (int place : {10, 11, 12})
        ligneDeLame(rapport, jeu, lames[place],
                    {{prefixeGeneral, sensGeneral}, {prefixeVelmira, resultatDeBande}, {prefixeGeneral, suiteDuSens}});
    if (lames[13] > 0) {
        rapport.sautLigne();
        texteFixe(rapport, clePrecision);
        rapport.sautLigne();
        // This card shares its suffix, bandeTrois, with the cards of the third band.
        ligneDeLame(rapport, jeu, lames[13],
                    {{prefixeGeneral, sensGeneral}, {prefixeVelmira, bandeTrois}, {prefixeGeneral, suiteDuSens}});
    }
    texteFixe(rapport, cleConclusion);
    rapport.sautLigne();
}
