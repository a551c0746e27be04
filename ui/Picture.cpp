#include "ui/Picture.h"

#include "ui/avertissement.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace {
// The windows are laid out for card pictures of this size.
constexpr QSize tailleCarte(201, 349);
}

Picture::Picture(QWidget* parent) : QWidget(parent)
{
    setProperty("graphique", true);
}

Picture::~Picture() = default;

void Picture::setStretch(bool e)
{
    etire = e;
    update();
}

void Picture::setBorder(bool b)
{
    bordure = b;
    update();
}

void Picture::setLieu(const QString& nouveau)
{
    lieu = nouveau;
    nommePourAccessibilite();
}

void Picture::setCouverte(bool c)
{
    couverte = c;
    nommePourAccessibilite();
}

void Picture::nommePourAccessibilite()
{
    if (lieu.isEmpty())
        return;
    if (couverte)
        setAccessibleName(lieu + QStringLiteral(" : couverte"));
    else if (!code.isEmpty())
        setAccessibleName(lieu + QStringLiteral(" : lame ") + code);
    else
        setAccessibleName(lieu + QStringLiteral(" : pas de lame"));
}

void Picture::setArt(const QString& ressource)
{
    art = std::make_unique<QSvgRenderer>(ressource);
    artRendu = QPixmap();
    fichier = ressource;
    update();
}

void Picture::chargeImage(const QString& nom, const QString& codeCarte)
{
    fichier = nom;
    code = codeCarte;
    // A card is a few hundred kilobytes; a file that declares a giant
    // picture is refused before anything is allocated.
    static const bool limite = (QImageReader::setAllocationLimit(64), true);
    Q_UNUSED(limite);
    QImageReader lecteur(nom);
    image = QPixmap::fromImage(lecteur.read());
    if (image.isNull()) {
        const QString dossier = QDir::toNativeSeparators(QDir::currentPath());
        avertirUneFois(QStringLiteral("image"),
                       QStringLiteral("L'image « %1 » est absente ou illisible dans le dossier « %2 ».\n"
                                      "Les lames sans image sont représentées par leur numéro.")
                           .arg(nom, dossier));
    }
    nommePourAccessibilite();
    update();
}

void Picture::efface()
{
    image = QPixmap();
    art.reset();
    artRendu = QPixmap();
    fichier.clear();
    code.clear();
    nommePourAccessibilite();
    update();
}

QRect Picture::zone() const
{
    const QRect interieur = rect().adjusted(bordure, bordure, -int(bordure), -int(bordure));
    if (etire)
        return interieur;
    QSize naturelle = tailleCarte;
    if (!image.isNull())
        naturelle = image.deviceIndependentSize().toSize();
    else if (art)
        naturelle = art->defaultSize();
    return QRect(interieur.topLeft(), naturelle);
}

void Picture::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    const QRect cible = zone();
    peintre.save();
    peintre.setClipRect(rect().adjusted(bordure, bordure, -int(bordure), -int(bordure)));
    if (!image.isNull()) {
        peintre.setRenderHint(QPainter::SmoothPixmapTransform, etire);
        peintre.drawPixmap(cible, image);
    } else if (art) {
        // Rendered once per size and pixel ratio: sharp on any screen,
        // and no vector work on every repaint.
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (QSizeF(cible.size()) * ratio).toSize();
        if (artRendu.size() != pixels || artRendu.devicePixelRatio() != ratio) {
            artRendu = QPixmap(pixels);
            artRendu.fill(Qt::transparent);
            QPainter rendu(&artRendu);
            rendu.setRenderHint(QPainter::Antialiasing);
            art->render(&rendu);
            artRendu.setDevicePixelRatio(ratio);
        }
        peintre.drawPixmap(cible.topLeft(), artRendu);
    } else if (!code.isEmpty()) {
        dessineRemplacant(peintre, cible);
    }
    peintre.restore();
    if (bordure) {
        peintre.setPen(QPen(Qt::black, 1));
        peintre.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Picture::dessineRemplacant(QPainter& peintre, const QRect& cible)
{
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.fillRect(cible, QColor(0x00, 0x00, 0x40));
    const QRectF cadre = QRectF(cible).adjusted(6, 6, -6, -6);
    peintre.setPen(QPen(QColor(0xFF, 0xD7, 0x00), 3));
    peintre.drawRoundedRect(cadre, 10, 10);
    QFont police(QStringLiteral("Times New Roman"));
    police.setPixelSize(qMax(12, cible.height() / 4));
    police.setBold(true);
    peintre.setFont(police);
    peintre.drawText(cadre, Qt::AlignCenter, code);
    police.setPixelSize(qMax(8, cible.height() / 24));
    police.setBold(false);
    peintre.setFont(police);
    peintre.drawText(cadre.adjusted(0, 0, 0, -cadre.height() / 10), Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("image absente"));
}

void Picture::mouseReleaseEvent(QMouseEvent* evenement)
{
    if (evenement->button() == Qt::LeftButton && rect().contains(evenement->position().toPoint()))
        emit clicked();
}
