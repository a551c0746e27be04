/*
 * Composes the answers of two spreads piece by piece, so the order of the calls is the order of
 * the text. Fixed passages are fetched by key, and a card's passages by a prefix, its deck
 * position and a number that selects the meaning.
 */
#include "spreads/reponses.h"

#include "spreads/FenetreTirage.h"
#include "texts/cles.h"
#include "texts/rapport.h"

#include <QString>

namespace {
const QString titreTriangle = QStringLiteral("VOICI LA REPONSE DE L'ORACLE DE LA VELMIRA.");
const std::array<QString, 5> entetesTriangle = {
    QString(),
    QStringLiteral("Première lame, les forces en présence, l'objet de la question :"),
    QStringLiteral("Deuxième Lame, le futur immédiat, l'attitude favorable à l'avancement de la question :"),
    QStringLiteral("Troisième lame, l'issue possible en ce qui concerne la question :"),
    QStringLiteral("Quatrième lame, synthèse des lames précédentes, éclairage sur la solution de la question :"),
};

// A complement of the cross: its heading, its general meaning, its meaning
// as a complement.
void complement(const QString& entete, int position)
{
    // Ends without a blank line: the caller adds one after the first complement and none after the
    // second.
    texteFixe(entete);
    sautLigne();
    texteDeLame(prefixeGeneral, position, sensGeneral);
    sautLigne();
    texteDeLame(prefixeGeneral, position, centreOuComplement);
}
}  // namespace

void ecritReponseTriangle(const std::array<int, 14>& lames)
{
    ecrireLigne(titreTriangle);
    sautLigne();
    for (int k = 1; k <= 4; ++k) {
        ecrireLigne(entetesTriangle[k]);
        texteDeLame(prefixeGeneral, lames[k], sensGeneral);
        // The place number itself selects the meaning: the third card is asked for with lames[3]
        // and 3.
        texteDeLame(prefixeTriangle, lames[k], k);
        texteDeLame(prefixeGeneral, lames[k], suiteDuSens);
        // The gap separates one card from the next, so the fourth has none and the closing text
        // follows it directly.
        if (k < 4) {
            sautLigne();
            sautLigne();
        }
    }
    texteFixe(cleConclusion);
}

void ecritReponseCroix(const std::array<int, 6>& croix, int compl1, int compl2)
{
    for (int k = 1; k <= 5; ++k) {
        texteFixe(clesPlacesDeLaCroix[k]);
        sautLigne();
        texteDeLame(prefixeGeneral, croix[k], sensGeneral);
        sautLigne();
        texteDeLame(prefixeGeneral, croix[k], k);
        sautLigne();
    }
    // The closing text runs on straight after the second complement.
    if (compl1 > 0) {
        complement(clePremierComplement, compl1);
        sautLigne();
    }
    if (compl2 > 0)
        complement(cleSecondComplement, compl2);
    texteFixe(cleConclusion);
}
