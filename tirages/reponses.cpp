/*
 * Turns the cards laid in a reading into the written answer. Each spread's function walks its
 * places from 1 upwards, writes the headings and hands each card's deck position to texteDeLame,
 * which changes it into the card's code for the database text. Everything is appended to the one
 * report, so the order of the calls is the order of the text.
 */
#include "tirages/reponses.h"

#include "deck/jeu.h"
#include "texts/cles.h"
#include "texts/rapport.h"

#include <QString>

namespace {
const QString titreTriangle = QStringLiteral("VOICI LA REPONSE DE L'ORACLE DE LA VELMIRA.");
// Entry 0 is unused, so that place k takes heading k.
const std::array<QString, 5> entetesTriangle = {
    QString(),
    QStringLiteral("Première lame, les forces en présence, l'objet de la question :"),
    QStringLiteral("Deuxième Lame, le futur immédiat, l'attitude favorable à l'avancement de la question :"),
    QStringLiteral("Troisième lame, l'issue possible en ce qui concerne la question :"),
    QStringLiteral("Quatrième lame, synthèse des lames précédentes, éclairage sur la solution de la question :"),
};

// A complement of the cross: its heading, its general meaning, its meaning
// as a complement.
void complement(FichierRapport& rapport, const Jeu& jeu, const QString& entete, int position)
{
    texteFixe(rapport, entete);
    rapport.sautLigne();
    texteDeLame(rapport, jeu, prefixeGeneral, position, sensGeneral);
    rapport.sautLigne();
    texteDeLame(rapport, jeu, prefixeGeneral, position, centreOuComplement);
}
}  // namespace

void texteDeLame(FichierRapport& rapport, const Jeu& jeu, int prefixe, int position, int suffixe)
{
    // Tested before jeuCode is indexed, since a place without a card holds 0; such a place adds no
    // text, but its heading and line breaks are still written.
    if (estPosition(position))
        texteDeCarte(rapport, prefixe, jeu.jeuCode[position], suffixe);
}

void ecritReponseTriangle(FichierRapport& rapport, const Jeu& jeu, const Places& lames)
{
    rapport.ecrireLigne(titreTriangle);
    rapport.sautLigne();
    for (int k = 1; k <= 4; ++k) {
        rapport.ecrireLigne(entetesTriangle[k]);
        texteDeLame(rapport, jeu, prefixeGeneral, lames[k], sensGeneral);
        // The place number is itself the suffix: the card at place 3 is looked up under
        // prefixeTriangle with suffix 3.
        texteDeLame(rapport, jeu, prefixeTriangle, lames[k], k);
        texteDeLame(rapport, jeu, prefixeGeneral, lames[k], suiteDuSens);
        // Only between cards, after places 1 to 3; the closing text follows the fourth without
        // this gap.
        if (k < 4) {
            rapport.sautLigne();
            rapport.sautLigne();
        }
    }
    texteFixe(rapport, cleConclusion);
}

void ecritReponseCroix(FichierRapport& rapport, const Jeu& jeu, const Places& croix)
{
    for (int k = 1; k <= 5; ++k) {
        texteFixe(rapport, clesPlacesDeLaCroix[k]);
        rapport.sautLigne();
        texteDeLame(rapport, jeu, prefixeGeneral, croix[k], sensGeneral);
        rapport.sautLigne();
        texteDeLame(rapport, jeu, prefixeGeneral, croix[k], k);
        rapport.sautLigne();
    }
    // The closing text runs on straight after the second complement.
    if (croix[6] > 0) {
        // Tested here because complement writes its heading whether or not there is a card. Each
        // complement is tested by itself, so the second can appear without the first.
        complement(rapport, jeu, clePremierComplement, croix[6]);
        rapport.sautLigne();
    }
    if (croix[7] > 0)
        complement(rapport, jeu, cleSecondComplement, croix[7]);
    texteFixe(rapport, cleConclusion);
}

void ecritLameDuJour(FichierRapport& rapport, const Jeu& jeu, const Places& places)
{
    texteFixe(rapport, cleLameDuJour);
    rapport.sautLigne();
    // The same card, places[1], is read under three keys in turn; the advice alone uses the
    // triangle's prefix, with a suffix of its own.
    for (auto [prefixe, suffixe] : {std::pair{prefixeGeneral, sensGeneral}, std::pair{prefixeGeneral, suiteDuSens},
                                    std::pair{prefixeTriangle, conseilDuJour}}) {
        texteDeLame(rapport, jeu, prefixe, places[1], suffixe);
        rapport.sautLigne();
    }
    texteFixe(rapport, cleFinDuJour);
    rapport.sautLigne();
}
