#pragma once
// The triangle: four cards, the apex, the two lower corners and the middle
// of the base, with the report "triangl.txt" beside them.

#include "spreads/FenetreTirage.h"
#include "spreads/tirages.h"

#include <array>

class frmTriangle : public FenetreTirage {
    Q_OBJECT
public:
    explicit frmTriangle(std::shared_ptr<Seance> seance);

    // Of the base: boutonFin is Command1 "Fin", boutonOK is Command3 "OK",
    // boutonTirage is Command2 "Tirage", reponse is Text1.
    std::array<Picture*, 5> lames{};  // Image1..Image4, the places 1..4
    std::array<Shape*, 11> decor{};   // Shape6..Shape10, the covered board

protected:
    int positionALaPlace(int place) const override;
    void donne() override;
    void couvre(bool couvert) override;

private:
    void construit();
    void construitLesLames();
    void relie();
};

extern const Presentation presentationDuTriangle;
