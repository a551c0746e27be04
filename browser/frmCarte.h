#pragma once
// The card window: one card enlarged, until the user clicks it. There is
// only ever one, kept for the next card once closed; showing another card
// changes its picture.

#include <QWidget>

class Picture;
class Planche;
struct Jeu;

class frmCarte : public QWidget {
    Q_OBJECT
public:
    frmCarte();
    Picture* lame;  // Image1

    // Sizes the window for a card clicked in `depuis` (null: none): the
    // card half as large again as it was there, in width and in height, and
    // never smaller than its own picture, as far as the screen's height
    // allows; the whole title readable; centred over the window the card
    // came from.
    void placePour(const Picture* depuis);

protected:
    void hideEvent(QHideEvent* evenement) override;

private:
    Planche* planche;
};

// Shows the card at a deck position of `jeu` in the card window, opening it if need
// be, without blocking the window that asked; `depuis` is the picture that
// was clicked, if any.
void montreCarte(const Jeu& jeu, int position, const Picture* depuis = nullptr);
