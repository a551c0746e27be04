#include "spreads/analyseVelmira.h"

#include "deck/tirage.h"
#include "spreads/FenetreTirage.h"
#include "texts/rapport.h"

namespace {

// One card on one line: its texts, each ended by a space, then a line break.
void ligneDeLame(int position, std::initializer_list<std::pair<int, int>> cles)
{
    for (auto [prefixe, suffixe] : cles)
        texteDeLame(prefixe, position, suffixe);
    sautLigne();
}

void bande(const char* entete, std::array<int, 3> places, int suffixeBande, int resultat)
{
    texteFixe(QLatin1String(entete));
    sautLigne();
    for (int place : places)
        ligneDeLame(lame[place], {{1, 0}, {2, suffixeBande}, {1, 6}});
    texteFixe(QStringLiteral("0816"));
    ligneDeLame(lame[resultat], {{1, 0}, {1, 6}});
    sautLigne();
}

}  // namespace

void ecritAnalyseVelmira(bool avecComplement)
{
    texteFixe(QStringLiteral("0809"));
    sautLigne();
    if (coupe > 0) {
        texteFixe(QStringLiteral("0810"));
        sautLigne();
        ligneDeLame(int(coupe), {{1, 0}, {3, 1}});
    }
    sautLigne();
    bande("0811", {1, 2, 3}, 1, 10);
    bande("0812", {4, 5, 6}, 2, 11);
    bande("0813", {7, 8, 9}, 5, 12);
    texteFixe(QStringLiteral("0814"));
    sautLigne();
    sautLigne();
    for (int place : {10, 11, 12})
        ligneDeLame(lame[place], {{1, 0}, {2, 4}, {1, 6}});
    if (avecComplement) {
        sautLigne();
        texteFixe(QStringLiteral("0815"));
        sautLigne();
        ligneDeLame(lame[13], {{1, 0}, {2, 5}, {1, 6}});
    }
    texteFixe(QStringLiteral("0808"));
    sautLigne();
}
