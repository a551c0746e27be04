// Readings of a deck as the program's reports write them, every spread of
// its table dealt as its board deals it, on a random sequence fixed by a
// seed: what a reader meets in them, counted over 1,000 readings of each
// spread, or whole readings for reading them aloud.
//
//   velmira-lectures DOSSIER_DU_JEU [--graine N]             the figures
//   velmira-lectures DOSSIER_DU_JEU [--graine N] --texte N   N readings of each spread

#include "bench/lecturesMesurees.h"

#include "deck/jeu.h"
#include "tirages/lesTirages.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <optional>
#include <random>

namespace {

constexpr int lecturesParTirage = 1000;

struct Options {
    QString dossier;
    unsigned graine = 1;
    int textes = 0;  // whole readings to print; none for the figures
};

std::optional<Options> lisOptions(const QStringList& arguments)
{
    Options options{.dossier = arguments.value(1)};
    bool ok = !options.dossier.isEmpty();
    for (qsizetype i = 2; ok && i < arguments.size(); i += 2) {
        const int valeur = arguments.value(i + 1).toInt(&ok);
        if (arguments[i] == QStringLiteral("--graine"))
            options.graine = unsigned(valeur);
        else if (arguments[i] == QStringLiteral("--texte"))
            options.textes = valeur;
        else
            ok = false;
        ok = ok && valeur >= 0;
    }
    return ok ? std::optional(options) : std::nullopt;
}

// Every draw of the run from one sequence the seed fixes, long enough that
// it never comes round again: a shuffle takes some 270 values, a deal 14.
void fixeLeHasard(unsigned graine, int lectures)
{
    std::mt19937 generateur(graine);
    QList<double> suite;
    const qsizetype longueur = qsizetype(lectures) * qsizetype(lesTirages().size()) * 600;
    suite.reserve(longueur);
    for (qsizetype i = 0; i < longueur; ++i)
        suite << std::generate_canonical<double, 53>(generateur);
    installeSuiteHasard(suite);
}

void imprimeTextes(int nombre)
{
    for (int i = 1; i <= nombre; ++i)
        for (const Tirage* tirage : lesTirages())
            std::printf("=== %s %d ===\n%s\n", qPrintable(tirage->nom), i,
                        qPrintable(rapportDe(*tirage, LectureTiree(*tirage))));
}

void imprimeChiffres(const DeckMesure& deck, unsigned graine)
{
    std::printf("%d lectures de chaque tirage, graine %u\n\n", lecturesParTirage, graine);
    for (const Tirage* tirage : lesTirages()) {
        Bilan bilan;
        for (int i = 0; i < lecturesParTirage; ++i)
            bilan += deck.mesure(*tirage, LectureTiree(*tirage));
        imprimeBilan(*tirage, bilan, lecturesParTirage);
    }
    std::printf("Lames nommées dans les 5 premiers mots de leur sens général (1NN0) : %d sur %d\n",
                deck.lamesNommeesTot(5), nombreDeLames);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::optional<Options> options = lisOptions(application.arguments());
    if (!options || !QDir::setCurrent(options->dossier)) {
        std::fprintf(stderr, "usage : velmira-lectures DOSSIER_DU_JEU [--graine N] [--texte N]\n");
        return 2;
    }
    fixeLeHasard(options->graine, options->textes ? options->textes : lecturesParTirage);
    if (options->textes) {
        imprimeTextes(options->textes);
        return 0;
    }
    const std::optional<DeckMesure> deck = DeckMesure::ouvre(QDir::currentPath());
    if (!deck) {
        std::fprintf(stderr, "velmira-lectures : la base « velmira1.dir » est illisible ici\n");
        return 1;
    }
    imprimeChiffres(*deck, options->graine);
    return 0;
}
