#include "texts/cles.h"
#include "texts/rapport.h"
#include "tirages/reponses.h"
#include "tirages/seance.h"

namespace {

// One card on one line: its texts, each ended by a space, then a line break.
void ligneDeLame(const Jeu& jeu, int position, std::initializer_list<std::pair<int, int>> cles)
{
    for (auto [prefixe, suffixe] : cles)
        texteDeLame(jeu, prefixe, position, suffixe);
    sautLigne();
}

void bande(const Seance& seance, int numero, std::array<int, 3> places, int suffixeBande, int resultat)
{
    texteFixe(clesBandes[numero]);
    sautLigne();
    for (int place : places)
        ligneDeLame(seance.jeu, seance.lame[place],
                    {{prefixeGeneral, sensGeneral}, {prefixeVelmira, suffixeBande}, {prefixeGeneral, suiteDuSens}});
    texteFixe(cleResultat);
    ligneDeLame(seance.jeu, seance.lame[resultat], {{prefixeGeneral, sensGeneral}, {prefixeGeneral, suiteDuSens}});
    sautLigne();
}

}  // namespace

void ecritAnalyseVelmira(const Seance& seance, bool avecComplement)
{
    texteFixe(cleAnalyseVelmira);
    sautLigne();
    if (seance.coupe > 0) {
        texteFixe(cleCoupe);
        sautLigne();
        ligneDeLame(seance.jeu, seance.coupe, {{prefixeGeneral, sensGeneral}, {prefixeTriangle, coupeOuPremierePlace}});
    }
    sautLigne();
    bande(seance, 1, {1, 2, 3}, bandeUn, 10);
    bande(seance, 2, {4, 5, 6}, bandeDeux, 11);
    bande(seance, 3, {7, 8, 9}, bandeTrois, 12);
    texteFixe(cleResultats);
    sautLigne();
    sautLigne();
    for (int place : {10, 11, 12})
        ligneDeLame(seance.jeu, seance.lame[place],
                    {{prefixeGeneral, sensGeneral}, {prefixeVelmira, resultatDeBande}, {prefixeGeneral, suiteDuSens}});
    if (avecComplement) {
        sautLigne();
        texteFixe(clePrecision);
        sautLigne();
        ligneDeLame(seance.jeu, seance.lame[13],
                    {{prefixeGeneral, sensGeneral}, {prefixeVelmira, bandeTrois}, {prefixeGeneral, suiteDuSens}});
    }
    texteFixe(cleConclusion);
    sautLigne();
}
