#include "tirages/reponses.h"

#include "texts/cles.h"
#include "texts/rapport.h"
#include "tirages/seance.h"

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
void complement(const Jeu& jeu, const QString& entete, int position)
{
    texteFixe(entete);
    sautLigne();
    texteDeLame(jeu, prefixeGeneral, position, sensGeneral);
    sautLigne();
    texteDeLame(jeu, prefixeGeneral, position, centreOuComplement);
}
}  // namespace

void texteDeLame(const Jeu& jeu, int prefixe, int position, int suffixe)
{
    if (estPosition(position))
        texteDeCarte(prefixe, jeu.code[position], suffixe);
}

void ecritReponseTriangle(const Seance& seance)
{
    const auto& lames = seance.lame;
    ecrireLigne(titreTriangle);
    sautLigne();
    for (int k = 1; k <= 4; ++k) {
        ecrireLigne(entetesTriangle[k]);
        texteDeLame(seance.jeu, prefixeGeneral, lames[k], sensGeneral);
        texteDeLame(seance.jeu, prefixeTriangle, lames[k], k);
        texteDeLame(seance.jeu, prefixeGeneral, lames[k], suiteDuSens);
        if (k < 4) {
            sautLigne();
            sautLigne();
        }
    }
    texteFixe(cleConclusion);
}

void ecritReponseCroix(const Seance& seance)
{
    const CartesDeLaCroix& croix = seance.croix;
    for (int k = 1; k <= 5; ++k) {
        texteFixe(clesPlacesDeLaCroix[k]);
        sautLigne();
        texteDeLame(seance.jeu, prefixeGeneral, croix.places[k], sensGeneral);
        sautLigne();
        texteDeLame(seance.jeu, prefixeGeneral, croix.places[k], k);
        sautLigne();
    }
    // The closing text runs on straight after the second complement.
    if (croix.complement1 > 0) {
        complement(seance.jeu, clePremierComplement, croix.complement1);
        sautLigne();
    }
    if (croix.complement2 > 0)
        complement(seance.jeu, cleSecondComplement, croix.complement2);
    texteFixe(cleConclusion);
}
