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

    // Of the base: boutonFin is Command1 "FIN", boutonOK is Command2 "OK", reponse is Text1.
    OptionButton* choixTirage;        // Option1, "Tirage"
    OptionButton* choixComplement;    // Option2, "Complément"
    OptionButton* choixAnalyse;       // Option3, "Analyse"
    TextBox* consignes;               // Text2
    Picture* lameVedette;             // ImgVelmira8
    std::array<Picture*, 8> lames{};  // imgVelmira1..7, 1..5 places, 6 and 7 complements
    std::array<Shape*, 7> caches{};   // Shape1..Shape5 placeholders, Shape6 the featured card's frame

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
