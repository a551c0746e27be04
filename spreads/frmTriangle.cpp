/*
 * Lays out and deals a four-card board with a report box to its right. The constructor builds the
 * controls, sets the tab order and hands over to the base class, whose overridden methods do the
 * rest: donne fills places 1 to 4 of the session's lame array and shows the cards, couvre switches
 * the decorative cover on or off, and positionALaPlace reads the same array back. The deal lives
 * in the session, so the window keeps no card positions of its own.
 */
#include "spreads/frmTriangle.h"

#include "deck/jeu.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/couleurs.h"
#include "ui/geometrie.h"
#include "ui/polices.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

frmTriangle::frmTriangle(std::shared_ptr<Seance> partagee)
    : FenetreTirage(tirageEnTriangle, std::move(partagee), "frmTriangle", QStringLiteral("Form1"), bleuClair,
                    QSize(12000, 8625))
{
    // construit has to come first, since relie passes the buttons and the report box it creates to
    // setTabOrder.
    construit();
    relie();
    commenceLePlateau();
}

void frmTriangle::construit()
{
    boutonOK = bouton(this, "Command3", QStringLiteral("OK"), {5880, 1125, 855, 285});
    boutonTirage = bouton(this, "Command2", QStringLiteral("Tirage"), {5880, 765, 855, 285});
    boutonFin = bouton(this, "Command1", QStringLiteral("Fin"), {5880, 1485, 855, 285});
    reponse = boiteRapport("Text1", {7155, 630, 4815, 7980}, {.fond = bleuClair, .texte = bleuNuit});
    reponse->setFrameShape(QFrame::NoFrame);
    reponse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reponse->setAccessibleName(QStringLiteral("Réponse de l'Oracle"));
    // Under "Fin", between the apex card and the report.
    placeLesCommandes({5700, 2400, 1215, 285});

    // These five shapes form the cover. Each is stored under its shape number, so decor[0] to
    // decor[5] stay null and couvre has to start at 6.
    decor[9] = forme(this, "Shape9", Shape::Cercle, {2400, 2295, 2775, 1815},
                     {.bordure = rouge, .epaisseur = 4, .remplissage = jaune});
    decor[6] = forme(this, "Shape6", Shape::Cercle, {2160, 4950, 3255, 3300},
                     {.bordure = vertVif, .epaisseur = 5, .remplissage = bleuMarine});
    decor[7] = forme(this, "Shape7", Shape::RectangleArrondi, {315, 4455, 6735, 4335},
                     {.bordure = bleu, .epaisseur = 6, .remplissage = bleu});
    decor[10] = forme(this, "Shape10", Shape::Cercle, {3360, 630, 855, 780},
                      {.bordure = Qt::white, .epaisseur = 3, .remplissage = rouge});
    // Shape8 runs down to 225 + 4560 = 4785 and so overlaps Shape7, which starts at 4455. It
    // thereby covers the top of the fourth card's frame, at 4320, which Shape7 alone would leave
    // showing.
    decor[8] =
        forme(this, "Shape8", Shape::RectangleArrondi, {2610, 225, 2250, 4560}, {.bordure = bleu, .remplissage = bleu});

    QLabel* Label7 = etiquette(this, "Label7", QStringLiteral("L'Oracle de la Velmira"), {5280, 0, 3255, 420},
                               {.fond = bleuClair, .texte = jaune, .alignement = Qt::AlignHCenter});
    Label7->setFont(policeTitre(15.75));
    Shape* Shape1 =
        forme(this, "Shape1", Shape::Rectangle, {240, 180, 1815, 2085}, {.bordure = bleuNuit, .epaisseur = 4});
    QLabel* Label6 = etiquette(this, "Label6", QStringLiteral("de la Licorne"), {360, 1980, 1575, 195},
                               {.fond = bleuClair, .texte = jaune, .alignement = Qt::AlignHCenter});
    QLabel* Label5 = etiquette(this, "Label5", QStringLiteral("Éditions"), {360, 225, 1575, 195},
                               {.fond = bleuClair, .texte = rouge, .alignement = Qt::AlignHCenter});
    Picture* Image5 = logo("Image5", {360, 450, 1560, 1515}, false);

    QLabel* Label4 = etiquette(this, "Label4", QStringLiteral("4ème Lame"), {2880, 8100, 1575, 240},
                               {.fond = bleuClair, .alignement = Qt::AlignHCenter});
    QLabel* Label3 = etiquette(this, "Label3", QStringLiteral("3ème Lame"), {5160, 4455, 1335, 195},
                               {.fond = bleuClair, .alignement = Qt::AlignHCenter});
    QLabel* Label2 = etiquette(this, "Label2", QStringLiteral("2ème Lame"), {840, 4500, 1575, 195},
                               {.fond = bleuClair, .alignement = Qt::AlignHCenter});
    QLabel* Label1 = etiquette(this, "Label1", QStringLiteral("1ère Lame"), {3240, 225, 1695, 240},
                               {.fond = bleuClair, .alignement = Qt::AlignHCenter});
    construitLesLames();
    const QColor texteFenetre = palette().color(QPalette::WindowText);
    // The frame numbers do not follow the card numbers: Shape2 frames card 2, but Shape3 frames
    // card 1, Shape4 card 4 and Shape5 card 3. A card moved in construitLesLames needs its frame
    // moved here too.
    Shape* Shape2 =
        forme(this, "Shape2", Shape::Rectangle, {480, 4725, 2175, 3795}, {.bordure = Qt::black, .remplissage = rouge});
    Shape* Shape3 = forme(this, "Shape3", Shape::Rectangle, {2640, 540, 2175, 3795},
                          {.bordure = texteFenetre, .remplissage = bleu});
    Shape* Shape4 = forme(this, "Shape4", Shape::Rectangle, {2640, 4320, 2175, 3750},
                          {.bordure = texteFenetre, .remplissage = vert});
    Shape* Shape5 = forme(this, "Shape5", Shape::Rectangle, {4800, 4680, 2175, 3840},
                          {.bordure = texteFenetre, .remplissage = jaune});

    // The list runs from front to back. The decor precedes the cards so that it can hide them, and
    // the cards precede Shape2 to Shape5 so that the filled frames stay behind their pictures.
    dispose({boutonOK, boutonTirage, boutonFin, reponse,  decor[9], decor[6], decor[7], decor[10], decor[8],
             Label7,   Shape1,       Label6,    Label5,   Image5,   Label4,   Label3,   Label2,    Label1,
             lames[4], lames[3],     lames[2],  lames[1], Shape2,   Shape3,   Shape4,   Shape5});
}

// The four cards, borderless in their coloured frames, hidden until dealt.
void frmTriangle::construitLesLames()
{
    // The last argument is the place number. It matches the index in lames and the place
    // positionALaPlace answers for, and the three must stay in step.
    lames[4] = controleDeLame("Image4", {2760, 4410, 1935, 3570}, 4);
    lames[3] = controleDeLame("Image3", {4920, 4770, 1935, 3570}, 3);
    lames[2] = controleDeLame("Image2", {600, 4815, 1935, 3570}, 2);
    lames[1] = controleDeLame("Image1", {2760, 675, 1935, 3570}, 1);
    for (int k = 1; k <= 4; ++k) {
        lames[k]->setBordure(false);
        lames[k]->hide();
    }
}

void frmTriangle::relie()
{
    setTabOrder(boutonOK, boutonTirage);
    setTabOrder(boutonTirage, boutonFin);
    setTabOrder(boutonFin, reponse);

    relieLesBoutons();
}

void frmTriangle::couvre(bool couvert)
{
    for (int i = 6; i <= 10; ++i)
        decor[i]->setVisible(couvert);
    for (int k = 1; k <= 4; ++k)
        lames[k]->setCouverte(couvert);
}

int frmTriangle::positionALaPlace(int place) const
{
    // The Velmira board uses the same session array up to place 13, so the bounds keep this board
    // to its own four places; 0 stands for no card.
    return place >= 1 && place <= 4 ? seance.lame[place] : 0;
}

// The deal: four cards drawn apart from one another, or the four typed.
void frmTriangle::donne()
{
    auto& lame = seance.lame;
    if (seance.automatique()) {
        const Places tirees = donneAuHasard(tirage);
        // Index 0 is unused and the end of the range is exclusive: begin() + 1 to begin() + 5
        // copies places 1, 2, 3 and 4.
        std::copy(tirees.begin() + 1, tirees.begin() + 5, lame.begin() + 1);
    } else {
        for (int k = 1; k <= 4; ++k)
            lame[k] = positionDeSaisie(seance.saisie[k]);
    }
    for (int k = 1; k <= 4; ++k) {
        montreLame(lames[k], lame[k]);
        lames[k]->show();
    }
}

// The plan's entries follow the place numbers from 1, each with a column, a row and a caption: the
// fourth, {1, 1}, lands between the second at {0, 1} and the third at {2, 1}.
const Presentation presentationDuTriangle = {
    .tirage = tirageEnTriangle,
    .choixDuMenu = "Option1",
    .focusAuRetour = false,
    // The first card at the top, the three others under it, left to right
    // the second, the fourth and the third.
    .plan = {{1, 0, QStringLiteral("1ère")},
             {0, 1, QStringLiteral("2ème")},
             {2, 1, QStringLiteral("3ème")},
             {1, 1, QStringLiteral("4ème")}},
    .ouvre = [](std::shared_ptr<Seance> seance) -> FenetreTirage* { return new frmTriangle(std::move(seance)); },
};
