#pragma once
// The cross: five cards (left, right, top, bottom, centre) and up to two
// complementary cards asked for one at a time, a featured card shown large
// until the analysis, and the report "croixl.txt".

#include "spreads/FenetreTirage.h"
#include "spreads/tirages.h"

#include <array>

class OptionButton;
class QPushButton;

// The cross's own cards, which a later cross reading finds as the last one
// left them: kept with the reading in progress (Seance::propre).
struct CroixEnCours {
    // Places 1..5 (5: the centre, or the featured card between deals), and
    // the two complements.
    std::array<int, 6> croix{};
    int compl1 = 0;
    int compl2 = 0;
    // Whether the first complement of this deal is drawn already.
    bool compl1Tire = false;
    // Whether croix[1..4] hold typed entries rather than drawn positions: a
    // typed card never counts as drawn when the featured card is picked.
    bool croixSaisies = false;
};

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
    void couvre(bool couvert) override;

    CroixEnCours& enCours;
};

extern const Presentation presentationDeLaCroix;
