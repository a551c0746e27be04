/*
 * Runs a reading of three bands uncovered step by step, with an optional thirteenth card and a cut
 * card. In automatic mode tire draws the twelve band cards at once, exterieur and conseil reveal
 * the second and third bands, complement may add a card, analyse writes the report and ok covers
 * the board again; the steps enable one another's options, which keeps the order. In manual mode
 * charge goes through deal, complement and analysis itself by checking their options. The cards
 * live in the session, and complementDuTirage tells whether place 13 belongs to the current deal.
 */
#include "spreads/frmVelmira.h"

#include "deck/jeu.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/couleurs.h"
#include "ui/geometrie.h"
#include "ui/polices.h"
#include "ui/tableDeControles.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The cards' places on the board, by place number: the three bands, their
// results, and the complementary card.
constexpr std::array<Twips, 14> placesDesLames = {{
    {0, 0, 0, 0},
    {120, 5895, 1455, 2220},
    {1680, 5895, 1455, 2220},
    {3240, 5895, 1455, 2220},
    {120, 3060, 1455, 2220},
    {1665, 3060, 1455, 2220},
    {3240, 3060, 1455, 2220},
    {120, 315, 1455, 2220},
    {1680, 315, 1455, 2220},
    {3240, 315, 1455, 2220},
    {5040, 5895, 1455, 2220},
    {5040, 3060, 1455, 2220},
    {5040, 315, 1455, 2220},
    {6720, 315, 1395, 2235},
}};

// The design's controls but the report's box and the pictures, in the
// order they stand from front to back.
// clang-format off
const Controle dessinDeLaVelmira[] = {
    {Controle::Option, "Conseil", "Conseils", {9120, 1305, 1335, 195}, {.fond = bleuNuit, .texte = rouge}},
    {Controle::Option, "Exterieur", "L'extérieur", {9120, 990, 1335, 195}, {.fond = bleuNuit, .texte = rouge}},
    {Controle::Option, "Tirage", "Tirage", {9120, 720, 1335, 195}, {.fond = bleuNuit, .texte = rouge}},
    {Controle::Option, "Complement", "Complément", {9120, 1575, 1335, 195}, {.fond = bleuNuit, .texte = rouge}},
    {Controle::Option, "Analyse", "Analyse", {9120, 1845, 1335, 195}, {.fond = bleuNuit, .texte = rouge}},
    {Controle::Bouton, "Command2", "Fin", {9480, 2295, 495, 285}},
    {Controle::Bouton, "Command1", "OK", {9480, 2295, 495, 285}},
    {Controle::Cadre, "Frame1", "Progression", {9000, 450, 1575, 1725}, {.fond = bleuNuit, .texte = Qt::white}},
    {Controle::Etiquette, "Label10", "La Coupe", {9000, 2790, 1695, 240},
     {.fond = bleuNuit, .texte = vert, .alignement = Qt::AlignHCenter}},
    {Controle::Forme, "Shape3", nullptr, {135, 5895, 6375, 2220}, {.bordure = bleuClair, .remplissage = bleu}},
    {Controle::Forme, "Shape2", nullptr, {135, 3060, 6375, 2310}, {.bordure = bleuClair, .remplissage = rouge}},
    {Controle::Forme, "Shape1", nullptr, {120, 225, 6375, 2310}, {.bordure = bleuClair, .remplissage = vert}},
    {Controle::Etiquette, "Label9", "Éditions de la Licorne", {1200, 8460, 4455, 285},
     {.fond = rouge, .texte = jaune, .alignement = Qt::AlignHCenter}},
    {Controle::Etiquette, "Label8", "Les résultats 3.", {5040, 45, 1455, 240},
     {.fond = bleuNuit, .texte = Qt::white, .alignement = Qt::AlignHCenter}},
    {Controle::Etiquette, "Label7", "Les résultats 2.", {5160, 2745, 1335, 240},
     {.fond = bleuNuit, .texte = Qt::white, .alignement = Qt::AlignHCenter}},
    {Controle::Etiquette, "Label6", "L'ORACLE DE LA VELMIRA", {8280, 45, 3375, 330}, {.fond = bleuNuit, .texte = olive}},
    {Controle::Etiquette, "Label5", "Ultime précision.", {6720, 45, 1455, 240},
     {.fond = bleuNuit, .texte = Qt::white, .alignement = Qt::AlignHCenter}},
    {Controle::Etiquette, "Label4", "Les résultats 1.", {5160, 5580, 1335, 240},
     {.fond = bleuNuit, .texte = Qt::white, .alignement = Qt::AlignHCenter}},
    {Controle::Etiquette, "Label3", "Ce qui est vôtre, vous concerne directement.", {840, 5580, 3615, 240},
     {.fond = bleuNuit, .texte = Qt::white, .alignement = Qt::AlignLeft}},
    {Controle::Etiquette, "Label2", "Les événements extérieurs.", {960, 2745, 2895, 240},
     {.fond = bleuNuit, .texte = Qt::white, .alignement = Qt::AlignHCenter}},
    {Controle::Etiquette, "Label1", "L'avenir immédiat, conseils et directives.", {1080, 45, 2895, 240},
     {.fond = bleuNuit, .texte = Qt::white, .alignement = Qt::AlignHCenter}},
};
// clang-format on

}  // namespace

frmVelmira::frmVelmira(std::shared_ptr<Seance> partagee)
    : FenetreTirage(tirageDeLaVelmira, std::move(partagee), "frmVelmira", QStringLiteral("L'Oracle de la Velmira"),
                    bleuNuit, QSize(11520, 8610))
{
    // The order matters: relie connects the controls construit creates, and charge depends on
    // those connections when it checks options to run the manual reading.
    construit();
    relie();
    charge();
}

void frmVelmira::construit()
{
    // The widgets come back in the table's order, and the stacking list below picks them by index,
    // so a row added or moved in the table shifts those indices.
    const std::vector<QWidget*> dessin = creeControles(this, dessinDeLaVelmira);
    choixConseil = controleNomme<OptionButton>(this, "Conseil");
    choixExterieur = controleNomme<OptionButton>(this, "Exterieur");
    choixTirage = controleNomme<OptionButton>(this, "Tirage");
    choixComplement = controleNomme<OptionButton>(this, "Complement");
    choixAnalyse = controleNomme<OptionButton>(this, "Analyse");
    boutonFin = controleNomme<QPushButton>(this, "Command2");
    boutonOK = controleNomme<QPushButton>(this, "Command1");
    legendePrecision = controleNomme<QLabel>(this, "Label5");
    // The array is indexed by shape number, which runs against the band number: band 1 gives 4 - 1
    // = 3, so Shape3. The accessible name uses the band number instead.
    for (int bande = 1; bande <= 3; ++bande) {
        const QByteArray cache = "Shape" + QByteArray::number(4 - bande);
        cachesDesBandes[4 - bande] = controleNomme<Shape>(this, cache.constData());
        cachesDesBandes[4 - bande]->setAccessibleName(QStringLiteral("Cache de la bande %1").arg(bande));
    }
    controleNomme<QLabel>(this, "Label9")->setFrameShape(QFrame::Box);
    // At the design's 14.25 points the stand-in script's last letter leans
    // out of the label.
    QFont titre = policeTitre(13.5);
    titre.setBold(false);
    controleNomme<QLabel>(this, "Label6")->setFont(titre);
    // The box encloses the cut card's area: 6720 to 11775 across against 8280 to 11355, and 2655
    // to 8790 down against 3060 to 8355. The two therefore take turns on the board, the cut card
    // until the analysis and the report after it.
    reponse = boiteRapport("Text1", {6720, 2655, 5055, 6135}, {.fond = bleuClair});
    reponse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reponse->setAccessibleName(QStringLiteral("Analyse de la Velmira"));
    // Beside "Progression", above the report.
    placeLesCommandes({10680, 480, 1035, 285});
    // The pictures must exist before the stacking list below reads them from images.
    construitLesImages();

    // Front to back: the commands, the box, the frame, the covers' logos,
    // the cut card, the covers and captions, then the cards.
    std::vector<QWidget*> devantDerriere(dessin.begin(), dessin.begin() + 7);
    // dessin[7] is the "Progression" frame and dessin[8] the "La Coupe" caption. The first seven
    // entries, the options and the two buttons, are already in front of them.
    devantDerriere.insert(devantDerriere.end(),
                          {reponse, dessin[7], images[17], images[16], images[15], dessin[8], images[14]});
    // From index 9 come the three cover shapes, then the captions. The shapes stay behind their
    // logos, inserted above, and in front of the cards added next, which they have to hide.
    devantDerriere.insert(devantDerriere.end(), dessin.begin() + 9, dessin.end());
    for (int n = 13; n >= 1; --n)
        devantDerriere.push_back(images[n]);
    dispose(devantDerriere);
}

// The index in images is the number in the control's name: 1 to 13 are the cards by place, 14 the
// cut card, and 15 to 17 the logos lying on the covers of bands 3, 2 and 1.
void frmVelmira::construitLesImages()
{
    images[17] = logo("Image17", {4080, 5985, 1995, 1995}, true);
    images[16] = logo("Image16", {2280, 3195, 1995, 1995}, true);
    images[15] = logo("Image15", {480, 405, 1995, 1995}, true);
    images[14] = image(this, "Image14", {8280, 3060, 3075, 5295});
    images[14]->setBordure(true);
    for (int n = 13; n >= 1; --n) {
        const QByteArray nom = "Image" + QByteArray::number(n);
        images[n] = controleDeLame(nom.constData(), placesDesLames[n], n);
    }
    // The cut card is made by image and not by controleDeLame, which takes the place number as its
    // last argument, so its place is given separately here.
    retiensLaPlace(14, images[14]);
}

void frmVelmira::relie()
{
    setTabOrder(choixTirage, choixExterieur);
    setTabOrder(choixExterieur, choixConseil);
    setTabOrder(choixConseil, choixComplement);
    setTabOrder(choixComplement, choixAnalyse);
    setTabOrder(choixAnalyse, boutonFin);
    // "Fin" and "OK" occupy the same rectangle and take turns being visible. Tab skips the hidden
    // one, so both can stand in the chain.
    setTabOrder(boutonFin, boutonOK);
    setTabOrder(boutonOK, reponse);

    connect(choixTirage, &OptionButton::selectionne, this, &frmVelmira::tire);
    connect(choixExterieur, &OptionButton::selectionne, this, &frmVelmira::exterieur);
    connect(choixConseil, &OptionButton::selectionne, this, &frmVelmira::conseil);
    connect(choixComplement, &OptionButton::selectionne, this, &frmVelmira::complement);
    connect(choixAnalyse, &OptionButton::selectionne, this, &frmVelmira::analyse);
    connect(boutonOK, &QPushButton::clicked, this, &frmVelmira::ok);
    relieLesBoutons();
}

// The load: the deck for the mode, and the board as the mode begins it.
void frmVelmira::charge()
{
    // The deck is prepared first because both branches below depend on it, one drawing cards and
    // the other turning typed entries into positions.
    seance.prepareJeu();
    if (seance.automatique()) {
        amorceHasard();
        cache();
        // This cut card dresses the opening board; tire draws another one when the deal is made.
        seance.coupe = tireLame();
    } else {
        // Checking the option is what runs tire here, with the typed entries 1 to 12. The same
        // device runs complement and analyse further down.
        choixTirage->setChecked(true);
        choixTirage->setEnabled(false);
        choixExterieur->setEnabled(false);
        choixConseil->setEnabled(false);
        choixComplement->setChecked(true);
        choixAnalyse->setEnabled(false);
        // exterieur and conseil are not run in manual mode, so bands 2 and 3 have to be uncovered
        // here.
        for (int bande = 1; bande <= 3; ++bande)
            couvreBande(bande, false);
        seance.coupe = positionDeSaisie(seance.saisie[14]);
    }
    // An entry that gives no position leaves the cut at 0, and no picture is then asked for.
    if (seance.coupe > 0)
        montreCoupe();
    // This comes after montreCoupe because analyse hides the cut card; in the reverse order the
    // card would be shown again behind the report. The option was disabled above, but that stops
    // clicks, not setChecked.
    if (!seance.automatique())
        choixAnalyse->setChecked(true);
    // The board opens on its next step: the deal, or past the analysis "OK".
    (seance.automatique() ? static_cast<QWidget*>(choixTirage) : boutonOK)->setFocus();
    affiche();
}

int frmVelmira::positionALaPlace(int place) const
{
    // tire does not erase lame[13], so it may still hold the complement of the previous deal. The
    // flag keeps that card from being reported until complement has run for this one.
    if (place == 13)
        return complementDuTirage ? seance.lame[13] : 0;
    if (place == 14)
        return seance.coupe;
    return place >= 1 && place <= 12 ? seance.lame[place] : 0;
}

void frmVelmira::montreCoupe()
{
    montreLame(images[14], seance.coupe);
    images[14]->show();
}

// A band's cards are places 1-3, 4-6 or 7-9 and its result card 10, 11 or 12.
std::array<int, 4> frmVelmira::placesDeLaBande(int bande)
{
    // For band 2 this gives 3 * 2 - 2 = 4, then 5 and 6, and the result card 9 + 2 = 11.
    return {3 * bande - 2, 3 * bande - 1, 3 * bande, 9 + bande};
}

// Band 1 is covered by Shape3 and Image17, band 2 by Shape2 and Image16,
// band 3 by Shape1 and Image15.
void frmVelmira::couvreBande(int bande, bool couverte)
{
    cachesDesBandes[4 - bande]->setVisible(couverte);
    images[18 - bande]->setVisible(couverte);
    for (int n : placesDeLaBande(bande))
        images[n]->setCouverte(couverte);
}

// Uncovering a band does not bring back pictures that cache has hidden, so the steps call this as
// well as couvreBande.
void frmVelmira::montreLames(int bande)
{
    for (int place : placesDeLaBande(bande))
        images[place]->show();
}

// Covers the board for a new reading; the cards drawn stay in the reading.
void frmVelmira::cache()
{
    boutonOK->hide();
    boutonFin->show();
    // The loop stops at 13: the cut card is left as it is. After an analysis it is already hidden,
    // and it returns when tire calls montreCoupe.
    for (int n = 1; n <= 13; ++n)
        images[n]->hide();
    legendePrecision->hide();
    for (int bande = 1; bande <= 3; ++bande)
        couvreBande(bande, true);
    // With "Tirage" alone enabled, a new reading can start nowhere but at the deal.
    choixTirage->setEnabled(true);
    for (OptionButton* choix : {choixExterieur, choixConseil, choixComplement, choixAnalyse})
        choix->setEnabled(false);
    for (OptionButton* choix : {choixTirage, choixExterieur, choixConseil, choixComplement, choixAnalyse})
        choix->setChecked(false);
    reponse->setText(QString());
    reponse->hide();
}

void frmVelmira::tire()
{
    couvreBande(1, false);
    choixTirage->setEnabled(false);
    complementDuTirage = false;
    auto& lame = seance.lame;
    if (seance.automatique()) {
        amorceHasard();
        seance.coupe = tireLame();
        montreCoupe();
        lame[1] = tireLame();
        // Each draw excludes the places already filled: for n = 5 the span starts at lame[1] and
        // holds 4 entries, lame[1] to lame[4]. The twelve cards are thus drawn apart from one
        // another, while the cut card is not in the excluded list.
        for (int n = 2; n <= 12; ++n)
            lame[n] = tireLameSauf(std::span<const int>(lame.data() + 1, n - 1));
    } else {
        for (int n = 1; n <= 12; ++n)
            lame[n] = positionDeSaisie(seance.saisie[n]);
    }
    // The covered bands' cards are decoded after the first band's: the
    // pictures put a covered card behind every card on show.
    for (int n = 1; n <= 12; ++n)
        montreLame(images[n], lame[n]);
    montreLames(1);
    // In manual mode the option stays disabled, since charge uncovers the remaining bands itself.
    if (seance.automatique())
        choixExterieur->setEnabled(true);
}

// Draws nothing: the band's cards were chosen and loaded in tire, so this step reveals them and
// opens the next.
void frmVelmira::exterieur()
{
    couvreBande(2, false);
    montreLames(2);
    choixExterieur->setEnabled(false);
    choixConseil->setEnabled(true);
}

void frmVelmira::conseil()
{
    couvreBande(3, false);
    montreLames(3);
    choixConseil->setEnabled(false);
    // Both options open together because the complement is optional: the analysis can follow
    // directly.
    choixComplement->setEnabled(true);
    choixAnalyse->setEnabled(true);
}

void frmVelmira::complement()
{
    // Disabled at once, so that a reading gets no more than one complement.
    choixComplement->setEnabled(false);
    auto& lame = seance.lame;
    if (seance.automatique()) {
        amorceHasard();
        // The span covers lame[1] to lame[12], so the complement differs from the twelve cards of
        // the bands.
        lame[13] = tireLameSauf(std::span<const int>(lame.data() + 1, 12));
    } else {
        lame[13] = positionDeSaisie(seance.saisie[13]);
    }
    complementDuTirage = true;
    // A reading reopened from the journal may have ended without one.
    if (lame[13] > 0) {
        montreLame(images[13], lame[13]);
        images[13]->show();
        legendePrecision->show();
    }
}

void frmVelmira::analyse()
{
    images[14]->hide();
    // Once the report is being written, a late complement would change the reading behind it.
    choixComplement->setEnabled(false);
    boutonOK->show();
    // The typed entries are read again, all fourteen, before ecritRapport, so that the session's
    // cards match them when the report is written.
    if (!seance.automatique()) {
        for (int n = 1; n <= 13; ++n)
            seance.lame[n] = positionDeSaisie(seance.saisie[n]);
        seance.coupe = positionDeSaisie(seance.saisie[14]);
    }
    ecritRapport();
    reponse->show();
    boutonOK->show();
    boutonFin->hide();
    choixAnalyse->setEnabled(false);
}

void frmVelmira::ok()
{
    // A manual reading has a single pass, so "OK" closes the window. The return keeps the closing
    // board from being covered and reset as for a new automatic deal.
    if (!seance.automatique()) {
        close();
        return;
    }
    cache();
    // cache has just hidden the "OK" button that was pressed, so the focus moves to the option
    // that starts the next reading.
    choixTirage->setFocus();
    choixTirage->setChecked(false);
    boutonOK->hide();
}

// The plan's entries follow the place numbers that positionALaPlace answers for: the tenth to
// twelfth are the results, the thirteenth the complement and the fourteenth the cut card.
// Reordering them would put captions on the wrong cards.
const Presentation presentationDeLaVelmira = {
    .tirage = tirageDeLaVelmira,
    .choixDuMenu = "Option3",
    .focusAuRetour = false,
    // The bands as the board lays them, the third on top, each with its
    // result at the end of its row; the last precision beyond the third
    // band's result, the cut card under it.
    .plan = {{0, 2, QStringLiteral("1·1")},
             {1, 2, QStringLiteral("1·2")},
             {2, 2, QStringLiteral("1·3")},
             {0, 1, QStringLiteral("2·1")},
             {1, 1, QStringLiteral("2·2")},
             {2, 1, QStringLiteral("2·3")},
             {0, 0, QStringLiteral("3·1")},
             {1, 0, QStringLiteral("3·2")},
             {2, 0, QStringLiteral("3·3")},
             {3, 2, QStringLiteral("Rés. 1")},
             {3, 1, QStringLiteral("Rés. 2")},
             {3, 0, QStringLiteral("Rés. 3")},
             {4, 0, QStringLiteral("Ultime")},
             {4, 1, QStringLiteral("Coupe")}},
    .ouvre = [](std::shared_ptr<Seance> seance) -> FenetreTirage* { return new frmVelmira(std::move(seance)); },
};
