/*
 * Paints a shape widget from its stored look. The setters only keep their values and ask for a
 * repaint; paintEvent works everything out afresh from the widget's present size and the board's
 * scale, so neither is cached here.
 */
#include "ui/Shape.h"

#include "ui/geometrie.h"

#include <QPainter>

Shape::Shape(Forme f, QWidget* parent) : QWidget(parent), forme(f)
{
    setProperty("graphique", true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setBordure(const QColor& couleur, int largeur)
{
    couleurBordure = couleur;
    largeurBordure = largeur;
    update();
}

void Shape::setRemplissage(const QColor& couleur)
{
    remplissage = couleur;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    // Circles and rounded corners need smoothing; a plain rectangle keeps crisp edges without it.
    peintre.setRenderHint(QPainter::Antialiasing, forme != Rectangle);
    // The border lies inside the box, however wide it is; it grows with the
    // board, in whole pixels.
    const int largeur = largeurBordure > 0 ? qMax(1, qRound(largeurBordure * echelleDe(this))) : 0;
    const qreal demi = largeur / 2.0;
    // A pen straddles its path, so the path moves in by half the border: 100 pixels wide with a
    // border of 3, it runs from 1.5 to 98.5 and the stroke ends at the edges.
    QRectF boite = QRectF(rect()).adjusted(demi, demi, -demi, -demi);
    if (forme == Cercle) {
        const qreal cote = qMin(boite.width(), boite.height());
        boite = QRectF(boite.center().x() - cote / 2, boite.center().y() - cote / 2, cote, cote);
    }
    peintre.setPen(largeur > 0 ? QPen(couleurBordure, largeur, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin)
                               : QPen(Qt::NoPen));
    peintre.setBrush(remplissage ? QBrush(*remplissage) : QBrush(Qt::NoBrush));
    switch (forme) {
    case Rectangle: peintre.drawRect(boite); break;
    case RectangleArrondi: {
        const qreal rayon = qMin(boite.width(), boite.height()) / 10;
        peintre.drawRoundedRect(boite, rayon, rayon);
        break;
    }
    case Cercle: peintre.drawEllipse(boite); break;
    }
}
