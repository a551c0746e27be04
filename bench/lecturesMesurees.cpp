/*
 * Measures the wording of a deck's readings: each reading is written as a report into memory,
 * split into words and sentences, and counted into a Bilan that callers add up and print as
 * averages. The share of general meaning is found by difference, by writing the same reading a
 * second time over a copy of the database without those records. The reports find the database
 * through the current folder, so measuring switches that folder for the whole process and must not
 * run beside other code that relies on it.
 */
#include "bench/lecturesMesurees.h"

#include "deck/figures.h"
#include "texts/cles.h"
#include "texts/ligneTexte.h"
#include "texts/mesureDesTextes.h"
#include "texts/rapport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdio>

namespace {

// Where a report goes is no matter here: it is written to memory.
constexpr Rapport enMemoire{"lecture.txt", false};

template <typename Ecrit> QString enTexte(Ecrit ecrit)
{
    FichierRapport rapport(enMemoire, std::make_unique<QBuffer>());
    rapport.fichier()->open(QIODevice::ReadWrite);
    ecrit(rapport);
    return rapport.termine();
}

bool estSensGeneral(qint32 cle)
{
    // Built on the first call and kept, since this is asked for every record of the database. The
    // keys are turned into numbers because the records store them so.
    static const QSet<qint32> cles = [] {
        QSet<qint32> toutes;
        for (int carte = 1; carte <= nombreDeLames; ++carte)
            for (int suffixe : {sensGeneral, suiteDuSens})
                toutes << qint32(valeurCle(cleCarte(prefixeGeneral, codeDeLame(carte), suffixe)));
        return toutes;
    }();
    return cles.contains(cle);
}

// The database of `dossier` without its general meanings, written into `vers`.
bool copieSansSensGeneral(const QString& dossier, const QString& vers)
{
    QFile base(QDir(dossier).filePath(fichierBaseVelmira));
    if (!base.open(QIODevice::ReadOnly))
        return false;
    const QByteArray octets = base.readAll();
    QByteArray reste;
    // Only whole records are copied, in their original order: with two and a half records' worth
    // of bytes, r stops after 1 and the tail is dropped.
    for (qint64 r = 0; (r + 1) * tailleLigne <= octets.size(); ++r) {
        const ligneTexte ligne = lisLigneTexte(octets.constData() + r * tailleLigne);
        if (!estSensGeneral(ligne.cle))
            ajouteLigneTexte(reste, ligne);
    }
    QFile copie(QDir(vers).filePath(fichierBaseVelmira));
    return copie.open(QIODevice::WriteOnly) && copie.write(reste) == reste.size();
}

Bilan compte(const QString& texte)
{
    const QStringList phrases = phrasesDuTexte(texte);
    Bilan bilan{.mots = double(motsDuTexte(texte).size()), .phrases = double(phrases.size())};
    // Counts the extra occurrences: ten sentences of which one appears three times make eight
    // distinct ones, so 2.
    bilan.repetees = double(phrases.size() - QSet<QString>(phrases.cbegin(), phrases.cend()).size());
    for (const QString& phrase : phrases) {
        bilan.deuxPoints += phrase.contains(u':');
        bilan.imperatives += estImperative(phrase);
    }
    return bilan;
}

}  // namespace

LectureTiree::LectureTiree(const Tirage& tirage)
{
    jeu.prepare(true);
    places = donneAuHasard(tirage);
}

QString rapportDe(const Tirage& tirage, const LectureTiree& lecture)
{
    return enTexte([&](FichierRapport& rapport) { tirage.ecritReponse(rapport, lecture.jeu, lecture.places); });
}

Bilan& Bilan::operator+=(const Bilan& autre)
{
    mots += autre.mots;
    motsGeneraux += autre.motsGeneraux;
    phrases += autre.phrases;
    repetees += autre.repetees;
    deuxPoints += autre.deuxPoints;
    imperatives += autre.imperatives;
    return *this;
}

void imprimeBilan(const Tirage& tirage, const Bilan& somme, int lectures)
{
    // The shares divide sums, so long readings weigh more: 50 general words of 100 and 50 of 300
    // give 25 %, not the mean of 50 and 17. The word and sentence totals must not be zero.
    std::printf("%s\n", qPrintable(tirage.nom));
    std::printf("  mots par lecture, titres compris : %.0f\n", somme.mots / lectures);
    std::printf("  part des mots qui sont du sens général (1NN0, 1NN6) : %.0f %%\n",
                100 * somme.motsGeneraux / somme.mots);
    std::printf("  phrases par lecture : %.1f, dont répétées mot pour mot dans la lecture : %.2f\n",
                somme.phrases / lectures, somme.repetees / lectures);
    std::printf("  part des phrases qui ont un deux-points : %.0f %%\n", 100 * somme.deuxPoints / somme.phrases);
    std::printf("  impératifs par lecture : %.1f\n\n", somme.imperatives / lectures);
}

std::optional<DeckMesure> DeckMesure::ouvre(const QString& dossier)
{
    DeckMesure deck;
    deck.dossier = dossier;
    // Shared so that copies of a DeckMesure use one folder, removed with the last of them.
    deck.sansSensGeneral = std::make_shared<QTemporaryDir>();
    if (!deck.sansSensGeneral->isValid() || !copieSansSensGeneral(dossier, deck.sansSensGeneral->path()))
        return std::nullopt;
    return deck;
}

Bilan DeckMesure::mesure(const Tirage& tirage, const LectureTiree& lecture) const
{
    Bilan bilan = compte(rapportDe(tirage, lecture));
    QDir::setCurrent(sansSensGeneral->path());
    // 400 words with the general meaning and 340 without it give 60.
    bilan.motsGeneraux = bilan.mots - double(motsDuTexte(rapportDe(tirage, lecture)).size());
    // Needs an absolute path, as a relative one would be resolved inside the temporary folder.
    QDir::setCurrent(dossier);
    return bilan;
}

int DeckMesure::lamesNommeesTot(int mots) const
{
    int nommees = 0;
    for (const Figure& figure : lisListeDesFigures(dossier).figures) {
        const QString sens = enTexte([&](FichierRapport& rapport) {
            texteDeCarte(rapport, prefixeGeneral, codeDeLame(figure.numero), sensGeneral);
        });
        nommees += nommeTot(sens, figure.nom, mots);
    }
    return nommees;
}
