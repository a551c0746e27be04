#include "lectures/impression.h"
#include "spreads/tirages.h"

#include "deck/jeu.h"
#include "ui/Picture.h"

#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>

namespace {
// On paper the cards keep their size in the window's design.
constexpr double pixelsDuDessinParTwip = 1.0 / 15;
// What a portrait page holds across, in the document's pixels.
constexpr double largeurDePage = 600;

// The cards where their board laid them; a reading kept before the journal
// kept their places, or one whose place on the board the journal could not
// read for some card, has its cards in rows of seven, in the order of their
// places, each a card's proportions: no card is left off the page.
QList<LameDeLecture> lamesSurLaPlanche(const Lecture& lecture)
{
    QList<LameDeLecture> lames = lecture.lames;
    if (std::ranges::all_of(lames, [](const LameDeLecture& l) { return !l.dessin.isEmpty(); }))
        return lames;
    constexpr QSize carte(1455, 2527);
    constexpr int ecart = 120, parRangee = 7;
    for (qsizetype n = 0; n < lames.size(); ++n)
        lames[n].dessin = QRect(
            QPoint(int(n % parRangee) * (carte.width() + ecart), int(n / parRangee) * (carte.height() + ecart)), carte);
    return lames;
}
}  // namespace

QImage dispositionDeLecture(const Lecture& lecture, double pixelsParTwip)
{
    const QList<LameDeLecture> lames = lamesSurLaPlanche(lecture);
    QRect etendue;
    for (const LameDeLecture& lame : lames)
        etendue |= lame.dessin;
    if (etendue.isEmpty())
        return {};
    const auto enPixels = [&](const QRect& twips) {
        const QPointF coin = QPointF(twips.topLeft() - etendue.topLeft()) * pixelsParTwip;
        return QRectF(coin, QSizeF(twips.size()) * pixelsParTwip).toRect();
    };
    // The cards are the program's own picture controls, so a missing card
    // looks on paper as it does on screen.
    QWidget planche;
    planche.resize(enPixels(etendue).size());
    for (const LameDeLecture& lame : lames) {
        auto* carte = new Picture(&planche);
        carte->setGeometry(enPixels(lame.dessin));
        carte->setEtiree(true);
        carte->setBordure(true);
        const QString code = codeDeLame(lame.carte);
        carte->chargeImage(imageDeLame(code), code);
        carte->show();
    }
    Picture::attendsLesDecodages();
    QImage image(planche.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter peintre(&image);
    planche.render(&peintre, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

std::unique_ptr<QTextDocument> documentDeLecture(const Lecture& lecture)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor curseur(document.get());
    QTextCharFormat titre;
    titre.setFontWeight(QFont::Bold);
    const QStringList lignes =
        enTeteDeLecture(lecture, tirageNumero(lecture.typeTirage)).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype n = 0; n < lignes.size(); ++n) {
        if (n > 0)
            curseur.insertBlock();
        curseur.insertText(lignes[n], n == 0 ? titre : QTextCharFormat());
    }
    // Drawn at twice the paper's size, for a sharp print.
    const QImage cartes = dispositionDeLecture(lecture, 2 * pixelsDuDessinParTwip);
    if (!cartes.isNull()) {
        const QUrl nom(QStringLiteral("velmira:disposition"));
        document->addResource(QTextDocument::ImageResource, nom, cartes);
        curseur.insertBlock();
        QTextImageFormat image;
        image.setName(nom.toString());
        // The widest spread, with the Velmira cut card at the side, still
        // within the width of a page.
        const double reduction = std::min(1.0, largeurDePage / (cartes.width() / 2.0));
        image.setWidth(cartes.width() / 2.0 * reduction);
        image.setHeight(cartes.height() / 2.0 * reduction);
        curseur.insertImage(image);
    }
    QString rapport = lecture.rapport;
    rapport.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    curseur.insertBlock();
    curseur.insertText(rapport);
    return document;
}

void imprimeLecture(QPrinter& imprimante, const Lecture& lecture)
{
    documentDeLecture(lecture)->print(&imprimante);
}

std::unique_ptr<QTextDocument> documentDeLaLame(const QImage& carte, const QString& texte)
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor curseur(document.get());
    if (!carte.isNull()) {
        const QUrl nom(QStringLiteral("velmira:lame"));
        document->addResource(QTextDocument::ImageResource, nom, carte);
        QTextImageFormat image;
        image.setName(nom.toString());
        // At the card's size in the window's design, whatever the screen's scale.
        image.setWidth(carte.width() / carte.devicePixelRatio());
        image.setHeight(carte.height() / carte.devicePixelRatio());
        curseur.insertImage(image);
        curseur.insertBlock();
    }
    curseur.insertText(texte);
    return document;
}
