#pragma once
// The cross: five cards (left, right, top, bottom, centre) and up to two
// complementary cards asked for one at a time, a featured card shown large
// until the analysis, and the report "croixl.txt".

#include "spreads/FenetreTirage.h"

#include <array>

class OptionButton;
class QPushButton;

class frmCroix : public FenetreTirage {
    Q_OBJECT
public:
    explicit frmCroix(std::shared_ptr<Seance> seance);

    QPushButton* Command1;  // "FIN"
    QPushButton* Command2;  // "OK"
    OptionButton* Option1;  // "Tirage"
    OptionButton* Option2;  // "Complément"
    OptionButton* Option3;  // "Analyse"
    TextBox* Text1;
    TextBox* Text2;
    Picture* ImgVelmira8;
    std::array<Picture*, 8> imgVelmira{};  // 1..5 places, 6 and 7 complements
    std::array<Shape*, 7> shapes{};        // Shape1..Shape5 placeholders, Shape6 the featured card's frame

protected:
    int positionALaPlace(int place) const override;

private:
    void construit();
    void relie();
    void charge();
    void tire();
    void complement();
    void analyse();
    void ok();
    void montrePlace(int image, int position);
    void couvre(bool couvert);
};

extern const Tirage tirageEnCroix;
