#include "ui/Picture.h"

#include "deck/figures.h"
#include "deck/jeu.h"
#include "ui/avertissement.h"
#include "ui/couleurs.h"
#include "ui/decodeCarte.h"
#include "ui/decodeurs.h"
#include "ui/dessinLame.h"
#include "ui/geometrie.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QSvgRenderer>
#include <memory>
#include <unordered_map>

namespace {
QString avecMajuscule(QString phrase)
{
    phrase[0] = phrase[0].toUpper();
    return phrase;
}

// A file as it stands: a card decoded ahead is shown only if its file has not
// changed since.
QPair<QDateTime, qint64> etatDuFichier(const QString& chemin)
{
    const QFileInfo info(chemin);
    return {info.lastModified(), info.size()};
}

// Each piece of art is parsed once per run.
QSvgRenderer& dessin(const QString& ressource)
{
    static std::unordered_map<QString, std::unique_ptr<QSvgRenderer>> dessins;
    std::unique_ptr<QSvgRenderer>& rendu = dessins[ressource];
    if (!rendu)
        rendu = std::make_unique<QSvgRenderer>(ressource);
    return *rendu;
}

// The art rendered at a size and pixel ratio, shared by every window that
// shows it: a new spread window finds its logos already drawn.
QPixmap artRendu(const QString& ressource, QSize pixels, qreal ratio)
{
    const QString cle =
        QStringLiteral("velmira-art %1 %2x%3 %4").arg(ressource).arg(pixels.width()).arg(pixels.height()).arg(ratio);
    QPixmap rendu;
    if (QPixmapCache::find(cle, &rendu))
        return rendu;
    rendu = QPixmap(pixels);
    rendu.fill(Qt::transparent);
    QPainter peintre(&rendu);
    peintre.setRenderHint(QPainter::Antialiasing);
    dessin(ressource).render(&peintre);
    peintre.end();
    rendu.setDevicePixelRatio(ratio);
    QPixmapCache::insert(cle, rendu);
    return rendu;
}
}  // namespace

Picture::Picture(QWidget* parent) : QWidget(parent)
{
    setProperty("graphique", true);
    connect(&decodage, &QFutureWatcher<QImage>::finished, this, [this] { termineDecodage(); });
}

Picture::~Picture()
{
    abandonne();
    if (anticipation)
        anticipation->suivi->abandon = true;
}

// The decoding under way is no longer wanted: its worker stops drawing.
void Picture::abandonne()
{
    if (decodageEnAttente)
        suivi->abandon = true;
    decodageEnAttente = false;
    provisoire = false;
}

void Picture::setEtiree(bool e)
{
    etire = e;
    update();
}

void Picture::setBordure(bool b)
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
        setAccessibleName(lieu + QStringLiteral(" : couverte"));
    else if (!code.isEmpty())
        setAccessibleName(lieu + QStringLiteral(" : ") + nomDeLame(code));
    else
        setAccessibleName(lieu + QStringLiteral(" : pas de lame"));
}

void Picture::setDessin(const QString& ressource)
{
    efface();
    art = ressource;
    fichier = ressource;
    update();
}

void Picture::chargeImage(const QString& nom, const QString& codeCarte)
{
    efface();
    fichier = nom;
    code = codeCarte;
    // The worker must not depend on the current directory of the moment.
    chemin = QDir::current().absoluteFilePath(nom);
    avecDessin = QFileInfo::exists(dessinDeLame(chemin));
    lanceDecodage();
    nommePourAccessibilite();
}

QSize Picture::pixelsVoulus() const
{
    return etire ? (QSizeF(interieur().size()) * devicePixelRatioF()).toSize() : QSize();
}

QSize Picture::pixelsDuDessin() const
{
    return etire ? pixelsVoulus() : (QSizeF(tailleCarte) * echelleDe(this) * devicePixelRatioF()).toSize();
}

bool Picture::aRelire() const
{
    if (image.isNull())
        return false;
    return vectorielle ? image.size() != pixelsDuDessin() : etire && image.size() != pixelsVoulus();
}

void Picture::lanceDecodage()
{
    abandonne();
    decodageEnAttente = true;
    const QSize pixels = pixelsVoulus();
    const QSize pixelsDessin = pixelsDuDessin();
    pixelsEnCours = pixelsDessin;
    if (anticipation && anticipation->chemin == chemin && anticipation->pixels == pixels &&
        anticipation->pixelsDessin == pixelsDessin && anticipation->etat == etatDuFichier(chemin)) {
        decodage.setFuture(anticipation->decodage);
        suivi = anticipation->suivi;
        anticipation.reset();
    } else {
        const Decodage lance =
            lanceUnDecodage(chemin, pixels, pixelsDessin, couverte ? Priorite::EnAttente : Priorite::Montree);
        decodage.setFuture(lance.image);
        suivi = lance.suivi;
    }
}

void Picture::attendsLesDecodages()
{
    attendsLesDecodeurs();
}

void Picture::fixeLesDecodeurs(int nombre, std::function<void(const QString&)> temoin)
{
    ::fixeLesDecodeurs(nombre, std::move(temoin));
}

void Picture::anticipeDecodage(const QString& nom)
{
    prochaine = QDir::current().absoluteFilePath(nom);
    if (!decodageEnAttente)
        lanceAnticipation();
}

// Started once the picture on show is taken, so the two decodings do not
// compete.
void Picture::lanceAnticipation()
{
    if (prochaine.isEmpty())
        return;
    const QSize pixels = pixelsVoulus();
    const QSize pixelsDessin = pixelsDuDessin();
    if (anticipation)
        anticipation->suivi->abandon = true;
    const Decodage lance = lanceUnDecodage(prochaine, pixels, pixelsDessin, Priorite::EnAttente);
    anticipation = {prochaine, pixels, pixelsDessin, etatDuFichier(prochaine), lance.image, lance.suivi};
    prochaine.clear();
}

bool Picture::attendsPourPeindre()
{
    if (decodage.isFinished() ||
        suivi->fini.tryAcquire(1, int(echeanceDeLaPeinture(plusLongueAttente).remainingTime())))
        return true;
    // A card drawn from its drawing shows its GIF meanwhile, decoded here in
    // a few milliseconds; a GIF alone is worth waiting for.
    if (!avecDessin) {
        decodage.waitForFinished();
        return true;
    }
    if (image.isNull()) {
        image = QPixmap::fromImage(decodeCarte(chemin, pixelsVoulus()));
        vectorielle = false;
        provisoire = true;
    }
    return false;
}

bool Picture::termineDecodage(Moment moment)
{
    if (!decodageEnAttente || (moment == Moment::PendantLaPeinture && !attendsPourPeindre()))
        return false;
    decodageEnAttente = false;
    provisoire = false;
    // Waits for the worker if it is not done; the decoded picture moves
    // into the pixmap, nothing is copied.
    QImage decodee = decodage.future().takeResult();
    vectorielle = decodee.text(QStringLiteral("source")) == QLatin1String("svg");
    avertitSiIllisible(decodee, moment);
    image = QPixmap::fromImage(std::move(decodee));
    // Asked for while painting, a repaint would draw every card of a board
    // a second time, one frame later.
    if (moment == Moment::Ordinaire)
        update();
    lanceAnticipation();
    return true;
}

// A picture that could not be read, or a drawing refused as it was drawn,
// is told once, from the event loop when it is found while painting: no
// window opens from inside a paint event.
void Picture::avertitSiIllisible(const QImage& decodee, Moment moment)
{
    const QString refus = decodee.text(QStringLiteral("refus"));
    if (!decodee.isNull() && refus.isEmpty())
        return;
    const QString dossier = QDir::toNativeSeparators(QFileInfo(chemin).absolutePath());
    const QString message =
        decodee.isNull()
            ? QStringLiteral("L'image «\u00a0%1\u00a0» est absente ou illisible dans le dossier «\u00a0%2\u00a0».\n"
                             "Les lames sans image sont représentées par leur numéro.")
                  .arg(fichier, dossier)
            : avecMajuscule(dessinRefuse(QFileInfo(dessinDeLame(chemin)).fileName(), refus)) + u'.';
    const QString sujet = decodee.isNull() ? QStringLiteral("image") : QStringLiteral("dessin ") + chemin;
    const auto avertit = [sujet, message] { avertirUneFois(sujet, message); };
    if (moment == Moment::PendantLaPeinture)
        QMetaObject::invokeMethod(qApp, avertit, Qt::QueuedConnection);
    else
        avertit();
}

bool Picture::estVectorielle()
{
    termineDecodage();
    return vectorielle;
}

bool Picture::estRemplacee()
{
    termineDecodage();
    return !code.isEmpty() && image.isNull();
}

void Picture::efface()
{
    if (decodageEnAttente) {
        abandonne();
        decodage.setFuture(QFuture<QImage>());  // its result, if it comes, is not wanted
    }
    image = QPixmap();
    vectorielle = false;
    avecDessin = false;
    art.clear();
    chemin.clear();
    fichier.clear();
    code.clear();
    nommePourAccessibilite();
    update();
}

int Picture::largeurBordure() const
{
    return bordure ? qMax(1, qRound(echelleDe(this))) : 0;
}

QRect Picture::interieur() const
{
    const int b = largeurBordure();
    const QRect boite = rect().adjusted(b, b, -b, -b);
    if (!art.isEmpty())
        return boite;
    // A card keeps its proportions: stretched, as large as its box allows (a
    // box of other proportions would make its round medallions oval), or at
    // its own size; centred either way, its border around it.
    QSize carte = etire ? tailleCarte : tailleNaturelle();
    if (etire || carte.width() > boite.width() || carte.height() > boite.height())
        carte.scale(boite.size(), Qt::KeepAspectRatio);
    return QRect(boite.topLeft() + QPoint((boite.width() - carte.width()) / 2, (boite.height() - carte.height()) / 2),
                 carte);
}

QSize Picture::tailleNaturelle() const
{
    QSize naturelle = tailleCarte;
    if (!image.isNull() && !vectorielle)
        naturelle = image.deviceIndependentSize().toSize();
    else if (!art.isEmpty())
        naturelle = dessin(art).defaultSize();
    // Its natural size on the design, which a board scales like the rest.
    return (QSizeF(naturelle) * echelleDe(this)).toSize();
}

QRect Picture::placeDuDessin() const
{
    if (etire || art.isEmpty())
        return interieur();
    return QRect(interieur().topLeft(), tailleNaturelle());
}

void Picture::paintEvent(QPaintEvent* evenement)
{
    bool nouvelle = termineDecodage(Moment::PendantLaPeinture);
    // A stretched card, or one drawn from its vector drawing, read for
    // another size or pixel ratio (the window went to another screen) is
    // read again, so it never shows blurred.
    if (!decodageEnAttente && aRelire()) {
        lanceDecodage();
        nouvelle = termineDecodage(Moment::PendantLaPeinture);
    }
    // A new picture painted over part of the control leaves the rest to draw.
    if (nouvelle && !(QRegion(rect()) - evenement->region()).isEmpty())
        update();
    QPainter peintre(this);
    const QRect cible = placeDuDessin();
    const QRect dedans = interieur();
    peintre.save();
    peintre.setClipRect(dedans);
    if (!image.isNull()) {
        peintre.setRenderHint(QPainter::SmoothPixmapTransform, cible.size() != image.deviceIndependentSize().toSize());
        peintre.drawPixmap(cible, image);
    } else if (!art.isEmpty()) {
        // Rendered once per size and pixel ratio: sharp on any screen,
        // and no vector work on every repaint.
        const qreal ratio = devicePixelRatioF();
        peintre.drawPixmap(cible.topLeft(), artRendu(art, (QSizeF(cible.size()) * ratio).toSize(), ratio));
    } else if (!code.isEmpty()) {
        dessineRemplacant(peintre, cible);
    }
    peintre.restore();
    if (bordure) {
        const int b = largeurBordure();
        const QRect cadre = dedans.adjusted(-b, -b, b, b);
        for (const QRect& bande : {QRect(cadre.left(), cadre.top(), cadre.width(), b),
                                   QRect(cadre.left(), dedans.bottom() + 1, cadre.width(), b),
                                   QRect(cadre.left(), cadre.top(), b, cadre.height()),
                                   QRect(dedans.right() + 1, cadre.top(), b, cadre.height())})
            peintre.fillRect(bande, Qt::black);
    }
}

// A card laid out anew (the board took the screen's scale) is decoded again
// at its new size at once, on a worker, rather than on the user's thread
// when it is next painted.
void Picture::resizeEvent(QResizeEvent*)
{
    if ((!etire && !avecDessin) || chemin.isEmpty())
        return;
    if (decodageEnAttente ? pixelsEnCours != pixelsDuDessin() : aRelire())
        lanceDecodage();
}

void Picture::dessineRemplacant(QPainter& peintre, const QRect& cible)
{
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.fillRect(cible, bleuNuit);
    const QRectF cadre = QRectF(cible).adjusted(6, 6, -6, -6);
    peintre.setPen(QPen(or_, 3));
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

void Picture::montreLame(const Jeu& jeu, int position)
{
    if (estPosition(position))
        chargeImage(jeu.jeuImage[position], jeu.jeuCode[position]);
    else
        efface();
}
