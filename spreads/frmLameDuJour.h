#pragma once
// La lame du jour: one card for the day, shown large with its figure's name
// and its general meaning. Drawn once a day: asked again the same day, even
// after the program was closed, the board shows the same card and says so.
// In manual mode the card typed is shown, whatever the day's draw.

#include "spreads/FenetreTirage.h"
#include "spreads/tirages.h"

class QLabel;

class frmLameDuJour : public FenetreTirage {
    Q_OBJECT
public:
    explicit frmLameDuJour(std::shared_ptr<Seance> seance);

    // Of the base: boutonTirage is Command2 "Tirage", boutonOK is Command3
    // "OK", boutonFin is Command1 "Fin", reponse is Text1.
    Picture* lame;         // Image1, the card
    QLabel* nomDeLaLame;   // Label1, its figure's name
    QLabel* dejaTiree;     // Label2, that the day's card was drawn already
    Shape* cache;          // Shape1, the card's cover
    Picture* logoDuCache;  // Image2, on the cover

protected:
    int positionALaPlace(int place) const override;
    void donne() override;
    void couvre(bool couvert) override;

private:
    void construit();
    // The day's card in automatic mode: the one drawn for today if there is
    // one, else a card drawn now and remembered for today's date.
    int lameDuJour();

    int position = 0;  // the card on the board, a deck position; 0 before the deal
};

extern const Presentation presentationDeLaLameDuJour;
