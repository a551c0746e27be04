// What a costly drawing costs the user: for the densest card of the
// program's deck and for drawings made to cost, shown as the enlarged card
// is at 1920 x 1080 and scale 2, how long the window's thread waits for its
// repaint, how long the worker draws, and how long the worker goes on once
// the window that asked for the card is gone (« Fin »).
// Run from anywhere: velmira-bench-dessins DEMO_DIR

#include "bench/mesure.h"
#include "deck/dessinCarte.h"
#include "deck/jeu.h"
#include "ui/Picture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr QSize agrandie(603, 1047);  // the enlarged card, in device pixels
constexpr int repetitions = 5;

const QByteArray tete = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                        "viewBox=\"0 0 201 349\"><rect width=\"201\" height=\"349\" fill=\"#1D4E89\"/>";

// `niveaux` levels of groups, each drawing the one below `largeur` times,
// over a shape that covers the card.
QByteArray deploye(int niveaux, int largeur)
{
    QByteArray corps = "<defs><path id=\"g0\" d=\"M0 0H201V349H0Z\" fill=\"#E9C46A\" fill-opacity=\"0.01\"/>";
    for (int n = 1; n <= niveaux; ++n) {
        corps += "<g id=\"g" + QByteArray::number(n) + "\">";
        for (int i = 0; i < largeur; ++i)
            corps += "<use xlink:href=\"#g" + QByteArray::number(n - 1) + "\"/>";
        corps += "</g>";
    }
    return tete + corps + "</defs><use xlink:href=\"#g" + QByteArray::number(niveaux) + "\"/></svg>";
}

QByteArray textes(int nombre)
{
    QByteArray corps;
    for (int i = 0; i < nombre; ++i)
        corps += "<text x=\"" + QByteArray::number(i % 180) + "\" y=\"" + QByteArray::number(i % 340) +
                 "\" font-size=\"6\">Oracle</text>";
    return tete + corps + "</svg>";
}

QByteArray plusDenseDuJeu(const QDir& jeu)
{
    const QFileInfoList dessins = jeu.entryInfoList({QStringLiteral("*.svg")}, QDir::Files, QDir::Size);
    QFile fichier(dessins.value(0).filePath());
    fichier.open(QIODevice::ReadOnly);
    std::printf("densest card of the deck: %s, %lld bytes\n", qPrintable(dessins.value(0).fileName()),
                dessins.value(0).size());
    return fichier.readAll();
}

// Card `carte` of the folder shown with `dessin` beside its GIF: each
// repetition uses a card of its own, since a drawing that ran past its
// budget is not tried again in the run.
void mesureDessin(const char* nom, const QByteArray& dessin, const QDir& ici, const QDir& jeu, int& carte)
{
    QList<double> attentes, dessins, apresFin;
    for (int i = 0; i < repetitions; ++i) {
        for (int mesure = 0; mesure < 2; ++mesure, ++carte) {
            const QString gif = imageDeLame(codeDeLame(carte));
            QFile::copy(jeu.filePath(imageDeLame(codeDeLame(1))), ici.filePath(gif));
            QFile svg(ici.filePath(dessinDeLame(gif)));
            svg.open(QIODevice::WriteOnly);
            svg.write(dessin);
            svg.close();
            // The window's event loop, between two repaints.
            QCoreApplication::processEvents();
            auto* image = new Picture(nullptr);
            image->setEtiree(true);
            image->resize(agrandie);
            const auto depart = std::chrono::steady_clock::now();
            image->chargeImage(gif, codeDeLame(carte));
            if (mesure == 0) {
                attentes << chronometre([&] { image->grab(); });
                Picture::attendsLesDecodages();
            } else {
                delete image;
                image = nullptr;
                Picture::attendsLesDecodages();
            }
            const double total =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - depart).count();
            (mesure == 0 ? dessins : apresFin) << total;
            delete image;
        }
    }
    std::printf("\n-- %s (%lld bytes) --\n", nom, qint64(dessin.size()));
    rapporte("window's wait for its repaint", resume(attentes));
    rapporte("the worker's drawing, from the card asked", resume(dessins));
    rapporte("the worker's work once the window is gone", resume(apresFin));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The cards it draws are kept in a cache folder of its own, gone with it.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QApplication application(argc, argv);
    const QDir jeu(QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath()).absolutePath());
    QTemporaryDir dossier;
    const QDir ici(dossier.path());
    QDir::setCurrent(ici.path());
    std::printf("== Costly drawings, shown %d x %d (median of %d) ==\n", agrandie.width(), agrandie.height(),
                repetitions);
    int carte = 1;
    mesureDessin("the densest card of the deck", plusDenseDuJeu(jeu), ici, jeu, carte);
    mesureDessin("groups of groups: a full-card shape drawn 30^3 times (refused by its cost)", deploye(3, 30), ici, jeu,
                 carte);
    mesureDessin("2,500 texts (refused by its cost)", textes(2500), ici, jeu, carte);
    mesureDessin("a full-card shape drawn 12^3 times, within the cost", deploye(3, 12), ici, jeu, carte);
    mesureDessin("1,700 texts, within the cost", textes(1700), ici, jeu, carte);
    return 0;
}
