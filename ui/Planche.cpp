#include "ui/Planche.h"

#include "ui/geometrie.h"

#include <QEvent>
#include <QFont>
#include <QWidget>

namespace {

const char* const policeDuDessin = "policeDuDessin";

QFont aLEchelle(QFont police, double echelle)
{
    if (police.pointSizeF() > 0)
        police.setPointSizeF(police.pointSizeF() * echelle);
    else
        police.setPixelSize(qMax(1, qRound(police.pixelSize() * echelle)));
    return police;
}

// A control's design size in pixels, from its place in twips.
QRect enPixels(const QRect& t)
{
    return QRect(twips(t.x()), twips(t.y()), twips(t.width()), twips(t.height()));
}

// Edges are scaled, not sizes, so that controls that touch in the design
// still touch.
QRect aLEchelle(const QRect& r, double echelle, QPointF origine)
{
    const int gauche = qRound(origine.x() + r.left() * echelle);
    const int haut = qRound(origine.y() + r.top() * echelle);
    const int droite = qRound(origine.x() + (r.left() + r.width()) * echelle);
    const int bas = qRound(origine.y() + (r.top() + r.height()) * echelle);
    return QRect(gauche, haut, droite - gauche, bas - haut);
}

}  // namespace

Planche::Planche(QWidget* f, QSize d) : QObject(f), fenetre(f), dessin(d)
{
    fenetre->installEventFilter(this);
}

void Planche::ajuste()
{
    pour = fenetre->size();
    const auto controles = fenetre->findChildren<QWidget*>();
    QSize etendue(twips(dessin.width()), twips(dessin.height()));
    for (const QWidget* controle : controles)
        if (controle->parentWidget() == fenetre && controle->property(proprieteTwips).isValid()) {
            const QRect r = enPixels(controle->property(proprieteTwips).toRect());
            etendue = etendue.expandedTo(QSize(r.x() + r.width(), r.y() + r.height()));
        }

    const double facteur =
        qMin(double(fenetre->width()) / etendue.width(), double(fenetre->height()) / etendue.height());
    const QSize taille = (QSizeF(etendue) * facteur).toSize();
    place = QRect(QPoint((fenetre->width() - taille.width()) / 2, (fenetre->height() - taille.height()) / 2), taille);
    // Set first: the style and the controls draw their lines and marks by it.
    fenetre->setProperty(proprieteEchelle, facteur);

    for (QWidget* controle : controles) {
        const QVariant t = controle->property(proprieteTwips);
        if (!t.isValid() || controle->isWindow())
            continue;
        const QPointF origine = controle->parentWidget() == fenetre ? QPointF(place.topLeft()) : QPointF();
        controle->setGeometry(aLEchelle(enPixels(t.toRect()), facteur, origine));
    }
    // The window's font is the one its controls inherit; a control with a
    // font of its own has it scaled from its design.
    QList<QWidget*> polices{fenetre};
    for (QWidget* controle : controles)
        if (!controle->isWindow() &&
            (controle->testAttribute(Qt::WA_SetFont) || controle->property(policeDuDessin).isValid()))
            polices << controle;
    for (QWidget* w : polices) {
        if (!w->property(policeDuDessin).isValid())
            w->setProperty(policeDuDessin, w->font());
        w->setFont(aLEchelle(w->property(policeDuDessin).value<QFont>(), facteur));
    }
    fenetre->update();
}

bool Planche::eventFilter(QObject* objet, QEvent* evenement)
{
    // Shown maximised at the size it was built for, it is laid out already.
    if (objet == fenetre && evenement->type() == QEvent::Resize && fenetre->size() != pour)
        ajuste();
    return false;
}
