#pragma once
// A board: a window whose whole design (places, sizes, fonts, lines and
// pictures) is drawn at one uniform scale, the largest at which it fits the
// window, centred; the rest of the window shows its background. The controls
// keep their places relative to each other; only the scale changes.

#include <QObject>
#include <QRect>

class QWidget;

class Planche : public QObject {
public:
    // `dessin` is the design's size in twips; controls placed past it count too.
    Planche(QWidget* fenetre, QSize dessin);

    // Lays the board out at the window's present size. Call it once the
    // controls are placed, before any card is shown, so that cards are
    // decoded at the size they are drawn; the board then follows every
    // resize of the window by itself.
    void ajuste();

    // The board's place in the window; its scale is the window's
    // `proprieteEchelle`, which echelleDe() reads.
    QRect zone() const { return place; }
    // The design's size, in twips.
    QSize tailleDuDessin() const { return dessin; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QWidget* fenetre;
    QSize dessin;
    QRect place;
    QSize pour;  // the window size it was laid out for
};
