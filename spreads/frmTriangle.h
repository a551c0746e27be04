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

    QPushButton* boutonFin;           // Command1, "Fin"
    QPushButton* boutonTirage;        // Command2, "Tirage"
    QPushButton* boutonOK;            // Command3, "OK"
    TextBox* reponse;                 // Text1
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
