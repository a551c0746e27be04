#pragma once
// The Velmira spread: twelve cards in three covered bands, each with its
// result card, a cut card and a complementary card, uncovered band by band
// through the options of "Progression", then the written analysis.

#include "spreads/FenetreTirage.h"
#include "spreads/tirages.h"

#include <array>

class OptionButton;
class QLabel;
class QPushButton;

class frmVelmira : public FenetreTirage {
    Q_OBJECT
public:
    explicit frmVelmira(std::shared_ptr<Seance> seance);

    OptionButton* choixTirage;      // Tirage
    OptionButton* choixExterieur;   // Exterieur
    OptionButton* choixConseil;     // Conseil
    OptionButton* choixComplement;  // Complement
    OptionButton* choixAnalyse;     // Analyse
    // Of the base: boutonOK is Command1 "OK", boutonFin is Command2 "Fin", reponse is Text1.
    QLabel* legendePrecision;                 // Label5, "Ultime précision."
    std::array<Picture*, 18> images{};        // ImageN: 1..13 places, 14 the cut card, 15..17 band covers
    std::array<Shape*, 4> cachesDesBandes{};  // Shape1..Shape3, the band covers

protected:
    int positionALaPlace(int place) const override;

private:
    void construit();
    void construitLesImages();
    void relie();
    void charge();
    void cache();
    void tire();
    void exterieur();
    void conseil();
    void complement();
    void analyse();
    void ok();
    void montreCoupe();
    static std::array<int, 4> placesDeLaBande(int bande);
    void montreLames(int bande);
    // Shows or removes a band's cover, its rectangle and its logo.
    void couvreBande(int bande, bool couverte);

    // Whether this reading drew (or was typed) a complementary card; card 13
    // may still hold the card of an earlier reading.
    bool complementDuTirage = false;
};

extern const Presentation presentationDeLaVelmira;
