// velmira-demo: makes the demo folder for a newcomer who has neither the card
// pictures nor the database.
//
//   velmira-demo cartes OUT.txt   the card texts, as a database source
//   velmira-demo images DIR       velmira01.gif .. velmira57.gif, 201 x 349

#include "deck/jeu.h"
#include "texts/cles.h"
#include "tools/gifWriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {

struct CleDeCarte {
    int prefixe, suffixe;
    const char* sens;
};

// Every key the program reads for a card, and what it stands for.
const CleDeCarte clesDeCarte[] = {
    {1, 0, "sens général, première partie"},
    {1, 1, "sa place 1 dans la croix"},
    {1, 2, "sa place 2 dans la croix"},
    {1, 3, "sa place 3 dans la croix"},
    {1, 4, "sa place 4 dans la croix"},
    {1, 5, "le centre de la croix et les compléments"},
    {1, 6, "sens général, seconde partie"},
    {2, 1, "la première bande de la Velmira, ce qui vous concerne"},
    {2, 2, "la deuxième bande de la Velmira, les événements extérieurs"},
    {2, 4, "son rôle de lame de résultat dans la Velmira"},
    {2, 5, "la troisième bande de la Velmira et l'ultime précision"},
    {3, 1, "sa place 1 dans le triangle, et la coupe"},
    {3, 2, "sa place 2 dans le triangle"},
    {3, 3, "sa place 3 dans le triangle"},
    {3, 4, "sa place 4 dans le triangle"},
};

int ecritCartes(const QString& sortie)
{
    QString source = QStringLiteral("# Textes de démonstration des 57 lames, produits par velmira-demo.\n");
    for (int carte = 1; carte <= 57; ++carte) {
        for (const CleDeCarte& c : clesDeCarte) {
            const QString cle = cleCarte(c.prefixe, codeDeLame(carte), c.suffixe);
            // The key serves twice, as the header and inside the text. The blank line before each
            // header only separates entries.
            source += QStringLiteral("\n[%1]\nLame %2, clé %1 : %3.\n")
                          .arg(cle, codeDeLame(carte), QString::fromUtf8(c.sens));
        }
    }
    QFile fichier(sortie);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(source.toUtf8()) < 0) {
        std::fprintf(stderr, "velmira-demo: %s: %s\n", qPrintable(sortie), qPrintable(fichier.errorString()));
        return 1;
    }
    return 0;
}

QImage dessineCarte(int carte)
{
    QImage image(201, 349, QImage::Format_RGB32);
    // Spreads the hues round the wheel, from 226 for card 1 to 220 for card 57. Multiplying before
    // dividing keeps the steps even, and the last modulo keeps the hue below 360: card 23 gives
    // 145 + 220 = 365, hence 5.
    const QColor teinte = QColor::fromHsv((carte * 360 / 57 + 220) % 360, 150, 150);
    image.fill(QColor(0x00, 0x00, 0x40));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE0, 0xB0, 0x30), 4));
    p.setBrush(teinte);
    // The 4-pixel pen straddles the outline, so 6 pixels of navy remain on each side.
    p.drawRoundedRect(QRectF(8, 8, 185, 333), 12, 12);

    // A star with as many points as the card's last digit plus three.
    const int branches = carte % 10 + 3;
    QPainterPath etoile;
    // Even steps are tips at radius 52, odd ones hollows at radius 22. Card 12 has 5 branches, so
    // 10 points 36 degrees apart. Starting at minus a quarter turn puts the first tip at the top,
    // since y grows downwards; a card ending in 0 still gets 3 branches.
    for (int i = 0; i < 2 * branches; ++i) {
        const double angle = M_PI * i / branches - M_PI / 2;
        const double rayon = i % 2 ? 22 : 52;
        const QPointF point(100.5 + rayon * std::cos(angle), 100 + rayon * std::sin(angle));
        // The first point must open the path with moveTo, or the outline would start from the
        // corner (0, 0).
        i ? etoile.lineTo(point) : etoile.moveTo(point);
    }
    etoile.closeSubpath();
    p.setPen(QPen(QColor(0x5A, 0x3C, 0x00), 2));
    p.setBrush(QColor(0xFF, 0xE0, 0x70));
    p.drawPath(etoile);

    QFont police(QStringLiteral("Liberation Serif"));
    police.setBold(true);
    // Sized in pixels, so the text keeps its proportion to the fixed-size image whatever the
    // screen's resolution.
    police.setPixelSize(110);
    p.setFont(police);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 160, 201, 120), Qt::AlignCenter, codeDeLame(carte));
    police.setPixelSize(22);
    police.setItalic(true);
    // The painter holds its own copy of the font, so the changes above count only once it is set
    // again.
    p.setFont(police);
    p.setPen(QColor(0xFF, 0xF2, 0xA8));
    p.drawText(QRect(0, 285, 201, 40), Qt::AlignCenter, QStringLiteral("Lame %1").arg(carte));
    return image;
}

// Stops at the first card that fails; the ones before it stay in the folder.
int ecritImages(const QString& dossier)
{
    for (int carte = 1; carte <= 57; ++carte) {
        QString erreur;
        const QString nom = QDir(dossier).filePath(imageDeLame(codeDeLame(carte)));
        if (!ecritGif(dessineCarte(carte), nom, &erreur)) {
            std::fprintf(stderr, "velmira-demo: %s\n", qPrintable(erreur));
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Must come before the application object, which picks its platform when built. A value set by
    // the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == QLatin1String("cartes"))
        return ecritCartes(arguments[1]);
    if (arguments.size() == 2 && arguments[0] == QLatin1String("images"))
        return ecritImages(arguments[1]);
    std::fprintf(stderr, "usage: velmira-demo cartes OUT.txt | velmira-demo images DIR\n");
    return 2;
}
