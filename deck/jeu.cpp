/*
 * Draws cards and lays out the 57-card deck. Random values come from hasard, which reads one
 * shared generator, or a fixed sequence once one is installed. positionTiree turns such a value
 * into a number from 1 to 57, and Jeu::prepare fills its three parallel arrays from those draws,
 * deriving the code from the card and the picture from the code.
 */
#include "deck/jeu.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace {

std::mt19937_64& generateur()
{
    // Default-seeded, it would give the same values on each run until amorceHasard seeds it.
    static std::mt19937_64 g;
    return g;
}

struct SuiteFixe {
    QList<double> valeurs;
    qsizetype suivante = 0;
};
SuiteFixe& suiteFixe()
{
    static SuiteFixe suite;
    return suite;
}

}  // namespace

void amorceHasard()
{
    // The clock alone would give two deals begun in the same tick the same
    // cards; the system's entropy source sets them apart.
    const auto tic = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::random_device entropie;
    std::seed_seq graine{quint32(tic), quint32(quint64(tic) >> 32), entropie(), entropie()};
    generateur().seed(graine);
}

double hasard()
{
    // A fixed sequence takes precedence, so reseeding changes nothing while one is installed. The
    // modulo wraps it: with three values, the fourth call returns the first again.
    SuiteFixe& suite = suiteFixe();
    if (!suite.valeurs.isEmpty())
        return suite.valeurs[suite.suivante++ % suite.valeurs.size()];
    // 53 random bits: every value lies in [0, 1), never 1 itself.
    return double(generateur()() >> 11) * 0x1.0p-53;
}

int positionTiree(double r)
{
    // r = 0 gives 1 and r = 0.5 gives floor(28.5) + 1 = 29; r = 1 would give 58, past the deck.
    return int(std::floor(nombreDeLames * r)) + 1;
}

int tireLameSauf(std::span<const int> dejaTirees)
{
    // Ends only if some position is still free: a list holding all 57 would loop for ever.
    int position;
    do
        position = tireLame();
    while (std::find(dejaTirees.begin(), dejaTirees.end(), position) != dejaTirees.end());
    return position;
}

void installeSuiteHasard(const QList<double>& valeurs)
{
    for (double r : valeurs)
        Q_ASSERT(r >= 0 && r < 1);
    suiteFixe() = {valeurs, 0};
}

int positionDeSaisie(const QString& entree)
{
    qsizetype debut = 0, fin = entree.size();
    while (debut < fin && entree[debut] == u' ')
        ++debut;
    while (fin > debut && entree[fin - 1] == u' ')
        --fin;
    if (debut == fin)
        return 0;
    int valeur = 0;
    for (qsizetype i = debut; i < fin; ++i) {
        const QChar c = entree[i];
        if (c < u'0' || c > u'9')
            return 0;
        // Checking the bound at each digit keeps a long entry from overflowing: "580" stops at 58,
        // while "007" still gives 7.
        valeur = valeur * 10 + (c.unicode() - u'0');
        if (valeur > nombreDeLames)
            return 0;
    }
    return valeur;
}

QString codeDeLame(int carte)
{
    return QStringLiteral("%1").arg(carte, 2, 10, QLatin1Char('0'));
}

void Jeu::prepare(bool melange)
{
    jeuOrdre.fill(0);
    if (melange)
        amorceHasard();
    // Rejection: a card already laid is drawn again, which gives every order
    // of the 57 cards the same chance.
    std::array<bool, nombreDeLames + 1> deja{};
    for (int position = 1; position <= nombreDeLames; ++position) {
        int carte = position;
        // Unshuffled, the card keeps its position's number.
        if (melange) {
            do
                carte = tireLame();
            while (deja[carte]);
        }
        deja[carte] = true;
        jeuOrdre[position] = carte;
        jeuCode[position] = codeDeLame(carte);
        jeuImage[position] = imageDeLame(jeuCode[position]);
    }
}

QString imageDeLame(const QString& code)
{
    return QStringLiteral("velmira") + code + QStringLiteral(".gif");
}
