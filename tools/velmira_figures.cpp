// velmira-figures: draws the card pictures of the deck that comes with the
// program, "Les Figures de l'Oracle", from its figures list.
//
//   velmira-figures FIGURES DIR   velmira01.gif .. velmira57.gif, 201 x 349
//
// Each card is one frame for the whole deck, in the colours of the figure's
// family, around a medallion holding its emblem (a glyph of the Symbola
// font, which Debian packages as fonts-symbola), with its number above and
// its name and theme below. The drawing fails rather than draw a card
// without its emblem.

#include "deck/figures.h"
#include "deck/jeu.h"
#include "tools/gifWriter.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

struct Famille {
    QColor sombre;  // frame, emblem, name
    QColor clair;   // medallion
};

// Colour families help the eye: gold for luck and means, red for love and
// strife, green for growth and health, blue for water, travel and bonds,
// violet for knowledge and what is hidden, earth for home and work, slate
// for waiting, loss and obstacles.
const std::map<QString, Famille> familles = {
    {QStringLiteral("or"), {QColor(0x8A, 0x5A, 0x00), QColor(0xF4, 0xD9, 0x8A)}},
    {QStringLiteral("rouge"), {QColor(0x8E, 0x1B, 0x2C), QColor(0xF3, 0xC0, 0xC0)}},
    {QStringLiteral("vert"), {QColor(0x2D, 0x66, 0x2D), QColor(0xC4, 0xE6, 0xB4)}},
    {QStringLiteral("bleu"), {QColor(0x1D, 0x4E, 0x89), QColor(0xBC, 0xD7, 0xF4)}},
    {QStringLiteral("violet"), {QColor(0x5B, 0x2A, 0x86), QColor(0xDD, 0xCB, 0xF1)}},
    {QStringLiteral("terre"), {QColor(0x6B, 0x42, 0x26), QColor(0xE6, 0xD0, 0xAE)}},
    {QStringLiteral("gris"), {QColor(0x3B, 0x46, 0x52), QColor(0xCE, 0xD6, 0xDE)}},
};

const QColor parchemin(0xFB, 0xF4, 0xE2);
const QColor filetOr(0xC8, 0x9B, 0x2C);
const QColor encre(0x40, 0x33, 0x22);

// A GIF holds 256 colours. Left to itself, Qt would map the card to a
// colour cube and turn the parchment yellow; the card's own few colours and
// the steps between each pair of them (the antialiased edges) fit instead.
QList<QRgb> paletteDe(const QList<QColor>& couleurs)
{
    QList<QRgb> palette;
    for (const QColor& c : couleurs)
        palette << c.rgb();
    constexpr int pas = 14;
    for (qsizetype i = 0; i < couleurs.size(); ++i)
        for (qsizetype j = i + 1; j < couleurs.size(); ++j)
            for (int k = 1; k < pas; ++k) {
                const auto mele = [&](int a, int b) { return (a * (pas - k) + b * k + pas / 2) / pas; };
                const QColor &a = couleurs[i], &b = couleurs[j];
                palette << qRgb(mele(a.red(), b.red()), mele(a.green(), b.green()), mele(a.blue(), b.blue()));
            }
    return palette;
}

// The largest font size, at most `taille`, at which `texte` fits `largeur`.
QFont ajuste(QFont police, int taille, const QString& texte, int largeur)
{
    for (; taille > 8; --taille) {
        police.setPixelSize(taille);
        if (QFontMetrics(police).horizontalAdvance(texte) <= largeur)
            break;
    }
    return police;
}

bool dessineCarte(const Figure& figure, QImage& image, QString* erreur)
{
    const auto famille = familles.find(figure.famille);
    if (famille == familles.end()) {
        *erreur = QStringLiteral("lame %1 : famille de couleur inconnue « %2 »").arg(figure.numero).arg(figure.famille);
        return false;
    }
    const QColor sombre = famille->second.sombre;
    const QColor clair = famille->second.clair;

    QFont symboles(QStringLiteral("Symbola"));
    symboles.setStyleStrategy(QFont::NoFontMerging);
    symboles.setPixelSize(200);
    const QString embleme = QString::fromUcs4(&figure.embleme, 1);
    if (QFontInfo(symboles).family() != QLatin1String("Symbola") ||
        !QRawFont::fromFont(symboles).supportsCharacter(figure.embleme)) {
        *erreur = QStringLiteral("lame %1 : la police Symbola (paquet fonts-symbola) manque, ou n'a pas "
                                 "l'emblème U+%2")
                      .arg(figure.numero)
                      .arg(uint(figure.embleme), 4, 16, QLatin1Char('0'));
        return false;
    }

    image = QImage(201, 349, QImage::Format_RGB32);
    image.fill(sombre);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The frame: the family's colour outside, a parchment panel inside,
    // edged with a gold rule.
    const QRectF panneau(9.5, 9.5, 182, 330);
    p.setPen(QPen(filetOr, 2));
    p.setBrush(parchemin);
    p.drawRoundedRect(panneau, 10, 10);
    p.setPen(QPen(sombre, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panneau.adjusted(5, 5, -5, -5), 7, 7);

    // The number, in a small round cartouche at the top.
    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setBold(true);
    serif.setPixelSize(17);
    p.setPen(QPen(filetOr, 2));
    p.setBrush(sombre);
    p.drawEllipse(QPointF(100.5, 38), 17, 17);
    p.setFont(serif);
    p.setPen(parchemin);
    p.drawText(QRectF(80, 20, 41, 36), Qt::AlignCenter, codeDeLame(figure.numero));

    // The medallion and the emblem, scaled to fill it whatever the glyph's
    // own proportions.
    const QPointF centre(100.5, 150);
    const double rayon = 76;
    p.setPen(QPen(sombre, 3));
    p.setBrush(clair);
    p.drawEllipse(centre, rayon, rayon);
    p.setPen(QPen(filetOr, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, rayon - 6, rayon - 6);
    QPainterPath glyphe;
    glyphe.addText(0, 0, symboles, embleme);
    const QRectF boite = glyphe.boundingRect();
    const double cote = 2 * (rayon - 18) / std::sqrt(2.0) * 1.12;
    const double echelle = cote / std::max(boite.width(), boite.height());
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(echelle, echelle);
    t.translate(-boite.center().x(), -boite.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(sombre);
    p.drawPath(t.map(glyphe));

    // Small diamonds on the panel's axis, between medallion and name.
    for (double x : {60.0, 100.5, 141.0}) {
        QPolygonF losange({{x, 238}, {x + 4, 242}, {x, 246}, {x - 4, 242}});
        p.setBrush(x == 100.5 ? sombre : filetOr);
        p.drawPolygon(losange);
    }

    // The name, then the theme, below.
    const QFont nom = ajuste(serif, 21, figure.nom, 164);
    p.setFont(nom);
    p.setPen(sombre);
    p.drawText(QRectF(14, 254, 173, 34), Qt::AlignCenter, figure.nom);
    QFont italique(QStringLiteral("Liberation Serif"));
    italique.setItalic(true);
    const QFont theme = ajuste(italique, 14, figure.theme, 160);
    p.setFont(theme);
    p.setPen(encre);
    p.drawText(QRectF(14, 288, 173, 24), Qt::AlignCenter, figure.theme);
    p.end();
    image = image.convertToFormat(QImage::Format_Indexed8, paletteDe({sombre, clair, parchemin, filetOr, encre}),
                                  Qt::ThresholdDither);
    return true;
}

int echec(const QString& message)
{
    std::fprintf(stderr, "velmira-figures: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: velmira-figures FIGURES DOSSIER\n");
        return 2;
    }
    QFile liste(arguments[0]);
    if (!liste.open(QIODevice::ReadOnly))
        return echec(QStringLiteral("%1: %2").arg(arguments[0], liste.errorString()));
    QList<Figure> figures;
    QString erreur;
    if (!lisFigures(liste.readAll(), figures, &erreur))
        return echec(QStringLiteral("%1: %2").arg(arguments[0], erreur));
    if (figures.size() != nombreDeLames)
        return echec(QStringLiteral("%1: %2 figures au lieu de 57").arg(arguments[0]).arg(figures.size()));
    for (const Figure& figure : figures) {
        QImage image;
        if (!dessineCarte(figure, image, &erreur))
            return echec(erreur);
        const QString nom = QDir(arguments[1]).filePath(imageDeLame(codeDeLame(figure.numero)));
        if (!ecritGif(image, nom, &erreur))
            return echec(erreur);
    }
    return 0;
}
