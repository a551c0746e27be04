#pragma once
// The triangle: four cards, the apex, the two lower corners and the middle
// of the base, with the report "triangl.txt" beside them.

#include "spreads/FenetreTirage.h"

#include <array>

class QPushButton;

class frmTriangle : public FenetreTirage {
    Q_OBJECT
public:
    explicit frmTriangle(std::shared_ptr<Seance> seance);

    // Of the base: boutonFin is Command1 "Fin", boutonOK is Command3 "OK", reponse is Text1.
    QPushButton* boutonTirage;        // Command2, "Tirage"
    std::array<Picture*, 5> lames{};  // Image1..Image4, the places 1..4
    std::array<Shape*, 11> decor{};   // Shape6..Shape10, the covered board

protected:
    int positionALaPlace(int place) const override;

private:
    void construit();
    void relie();
    void charge();
    void tire();
    void ok();
    void couvre(bool couvert);
};

extern const Tirage tirageEnTriangle;
