// velmira-figures: draws the cards of the deck that comes with the program,
// "Les Figures de l'Oracle", from its figures list and its scenes.
//
//   velmira-figures FIGURES SCENES DIR
//   velmira-figures --planche DIR OUT.png   the 57 cards of DIR side by side,
//                                           at the size of the smallest board
//
// For each figure, SCENES/NN.svg is the picture drawn for it (180 x 250).
// The card is composed around it as one SVG drawing, DIR/velmiraNN.svg, which
// the program draws at the size it shows the card; and rendered into the
// GIF every deck has, DIR/velmiraNN.gif (201 x 349, 256 colours of its own,
// dithered). Every scene is checked before any card is written: the build
// stops on a scene missing, unreadable, or not what a scene may be.

#include "deck/figures.h"
#include "deck/jeu.h"
#include "tools/compositionCarte.h"
#include "tools/gifWriter.h"
#include "tools/quantification.h"
#include "ui/decodeCarte.h"
#include "ui/dessinLame.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <cstdio>

namespace {

int echec(const QString& message)
{
    std::fprintf(stderr, "velmira-figures: %s\n", qPrintable(message));
    return 1;
}

bool lisFichier(const QString& nom, QByteArray& contenu, QString* erreur)
{
    QFile fichier(nom);
    if (!fichier.open(QIODevice::ReadOnly)) {
        *erreur = QStringLiteral("%1 : %2").arg(nom, fichier.errorString());
        return false;
    }
    contenu = fichier.readAll();
    return true;
}

// The scene of every figure, each checked.
bool lisScenes(const QList<Figure>& figures, const QDir& dossier, QList<QByteArray>& scenes, QString* erreur)
{
    for (const Figure& figure : figures) {
        const QString nom = dossier.filePath(codeDeLame(figure.numero) + QStringLiteral(".svg"));
        QByteArray scene;
        if (!lisFichier(nom, scene, erreur))
            return false;
        if (!verifieScene(scene, erreur)) {
            *erreur = QStringLiteral("%1 (%2) : %3").arg(nom, figure.nom, *erreur);
            return false;
        }
        scenes << scene;
    }
    return true;
}

bool ecrisCarte(const Figure& figure, const QByteArray& scene, const QDir& dossier, QString* erreur)
{
    QByteArray carte;
    if (!composeCarte(figure, scene, carte, erreur))
        return false;
    const QString gif = dossier.filePath(imageDeLame(codeDeLame(figure.numero)));
    QSaveFile svg(dessinDeLame(gif));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(carte) != carte.size() || !svg.commit()) {
        *erreur = QStringLiteral("%1 : %2").arg(svg.fileName(), svg.errorString());
        return false;
    }
    // The card as the program would take it: a drawing it refuses would
    // leave the deck to its GIFs.
    if (const EtatDessin etat = verifieDessin(svg.fileName()); etat != EtatDessin::Sain) {
        *erreur = QStringLiteral("%1 : %2").arg(svg.fileName(), raisonDuRefus(etat));
        return false;
    }
    return ecritGif(quantifie(rendDessin(carte, tailleCarte)), gif, erreur);
}

// The contact sheet: every card at the size the Velmira board gives it on
// a 1366 x 768 screen, on the boards' navy, ten to a row.
int planche(const QDir& dossier, const QString& sortie)
{
    constexpr QSize carte(126, 219);
    constexpr int marge = 12, colonnes = 10;
    const int rangees = (nombreDeLames + colonnes - 1) / colonnes;
    QImage image(colonnes * (carte.width() + marge) + marge, rangees * (carte.height() + marge) + marge,
                 QImage::Format_RGB32);
    image.fill(QColor(0x00, 0x00, 0x40));
    QPainter peintre(&image);
    for (int i = 0; i < nombreDeLames; ++i) {
        QByteArray dessin;
        QString erreur;
        if (!lisFichier(dossier.filePath(dessinDeLame(imageDeLame(codeDeLame(i + 1)))), dessin, &erreur))
            return echec(erreur);
        const QPoint coin(marge + (i % colonnes) * (carte.width() + marge),
                          marge + (i / colonnes) * (carte.height() + marge));
        peintre.drawImage(coin, rendDessin(dessin, carte));
    }
    peintre.end();
    return image.save(sortie) ? 0 : echec(QStringLiteral("%1 : écriture impossible").arg(sortie));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() == 3 && arguments[0] == QLatin1String("--planche"))
        return planche(QDir(arguments[1]), arguments[2]);
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: velmira-figures FIGURES SCENES DOSSIER\n");
        return 2;
    }
    QByteArray liste;
    QList<Figure> figures;
    QString erreur;
    if (!lisFichier(arguments[0], liste, &erreur))
        return echec(erreur);
    if (!lisFigures(liste, figures, &erreur))
        return echec(QStringLiteral("%1 : %2").arg(arguments[0], erreur));
    if (figures.size() != nombreDeLames)
        return echec(QStringLiteral("%1 : %2 figures au lieu de 57").arg(arguments[0]).arg(figures.size()));
    QList<QByteArray> scenes;
    if (!lisScenes(figures, QDir(arguments[1]), scenes, &erreur))
        return echec(erreur);
    for (qsizetype i = 0; i < figures.size(); ++i)
        if (!ecrisCarte(figures[i], scenes[i], QDir(arguments[2]), &erreur))
            return echec(erreur);
    return 0;
}
