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
    frmCroix();

    // The window's own cards. They outlive the window: a later cross reading
    // finds them as this one left them.
    static std::array<int, 6> croix;  // places 1..5 (5: the centre, or the featured card between deals)
    static int compl1;
    static int compl2;
    static bool compl1Tire;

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
    void tirage();
    void complement();
    void analyse();
    void ok();
    void montrePlace(int image, int position);
    void couvre(bool couvert);
};
