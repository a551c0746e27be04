#pragma once
// The card window: one card enlarged, until the user clicks it. There is
// only ever one, kept for the next card once closed; showing another card
// changes its picture.

#include <QWidget>

class Picture;

class frmCarte : public QWidget {
    Q_OBJECT
public:
    frmCarte();
    Picture* Image1;

protected:
    void hideEvent(QHideEvent* evenement) override;
};

// Shows the card at a deck position in the card window, opening it if need
// be, without blocking the window that asked.
void montreCarte(int position);
