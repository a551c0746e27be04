/*
 * Writes a Velmira reading through the shared report helpers, taking its cards from lame and
 * coupe. ecritAnalyseVelmira sets the order of the sections, bande writes a band with its result,
 * and ligneDeLame a single card. The report must be open and places 1 to 12 filled beforehand, and
 * place 13 too when avecComplement is true.
 */
#include "spreads/analyseVelmira.h"

#include "deck/tirage.h"
#include "spreads/FenetreTirage.h"
#include "texts/cles.h"
#include "texts/rapport.h"

namespace {

// One card on one line: its texts, each ended by a space, then a line break.
void ligneDeLame(int position, std::initializer_list<std::pair<int, int>> cles)
{
    for (auto [prefixe, suffixe] : cles)
        texteDeLame(prefixe, position, suffixe);
    sautLigne();
}

// With numero 1, places 1, 2 and 3 get the band's text between their two general parts. The result
// at place 10 gets its general parts only; its text as a result comes later, in the closing list.
void bande(int numero, std::array<int, 3> places, int suffixeBande, int resultat)
{
    texteFixe(clesBandes[numero]);
    sautLigne();
    for (int place : places)
        ligneDeLame(lame[place],
                    {{prefixeGeneral, sensGeneral}, {prefixeVelmira, suffixeBande}, {prefixeGeneral, suiteDuSens}});
    texteFixe(cleResultat);
    ligneDeLame(lame[resultat], {{prefixeGeneral, sensGeneral}, {prefixeGeneral, suiteDuSens}});
    sautLigne();
}

}  // namespace

void ecritAnalyseVelmira(bool avecComplement)
{
    texteFixe(cleAnalyseVelmira);
    sautLigne();
    // A coupe of 0 means no cut card, and the heading goes with it.
    if (coupe > 0) {
        texteFixe(cleCoupe);
        sautLigne();
        ligneDeLame(int(coupe), {{prefixeGeneral, sensGeneral}, {prefixeTriangle, coupeOuPremierePlace}});
    }
    sautLigne();
    bande(1, {1, 2, 3}, bandeUn, 10);
    bande(2, {4, 5, 6}, bandeDeux, 11);
    bande(3, {7, 8, 9}, bandeTrois, 12);
    texteFixe(cleResultats);
    sautLigne();
    sautLigne();
    for (int place : {10, 11, 12})
        ligneDeLame(lame[place],
                    {{prefixeGeneral, sensGeneral}, {prefixeVelmira, resultatDeBande}, {prefixeGeneral, suiteDuSens}});
    if (avecComplement) {
        sautLigne();
        texteFixe(clePrecision);
        sautLigne();
        ligneDeLame(lame[13],
                    {{prefixeGeneral, sensGeneral}, {prefixeVelmira, bandeTrois}, {prefixeGeneral, suiteDuSens}});
    }
    texteFixe(cleConclusion);
    sautLigne();
}
