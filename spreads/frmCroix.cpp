/*
 * Runs the board of the seven-place cross: five cards, then up to two complements, then the
 * written report. In automatic mode a reading goes through tire(), complement() up to twice,
 * analyse() and ok(), which readies the board for another deal; each step shows only the controls
 * that the next one needs. In manual mode charge() fills the places from the entries instead. The
 * deck positions live in the session, not in the window, and positionALaPlace() hands them to the
 * base class, which writes the report and records the reading from them.
 */
#include "spreads/frmCroix.h"

#include "deck/jeu.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/couleurs.h"
#include "ui/geometrie.h"
#include "ui/polices.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The instructions follow the steps: this one waits for a deal, the next three come after the five
// cards, the first complement and the second, and the last is for the deal that follows a report.
const QString texteAttente = QStringLiteral(
    "Posez mentalement votre question et\r\ncliquez sur le bouton Tirage\r\nou cliquez sur Fin pour terminer.");
const QString texteDonne = QStringLiteral("Demandez éventuellement 1 lame ") +
                           QStringLiteral("complémentaire en cliquant ") +
                           QStringLiteral(" sur le bouton complément ") + QStringLiteral("ou cliquez sur Analyse.");
const QString texteUnComplement =
    QStringLiteral("Demandez une autre lame complémentaire ou\r\nappuyez sur le bouton Analyse.");
const QString texteDeuxComplements = QStringLiteral("Appuyez sur le bouton Analyse.");
const QString texteNouvelleQuestion = QStringLiteral(
    "Posez mentalement votre question.\r\nAppuyez sur le bouton Tirage\r\nou cliquez sur Fin pour terminer.");

}  // namespace

// The session is moved into the base class first, so enCours is bound through the base's seance,
// as partagee is empty by then. Being a reference into the session, it keeps its values from one
// window to the next. The design, 12000 by 8370 twips, makes 800 by 558 pixels at scale 1.
frmCroix::frmCroix(std::shared_ptr<Seance> partagee)
    : FenetreTirage(tirageEnCroix, std::move(partagee), "frmCroix", QStringLiteral("Oracle de la Velmira"), bleuNuit,
                    QSize(12000, 8370)),
      enCours(seance.propre<CroixEnCours>())
{
    // The order matters: relie() connects the controls that construit() makes, and charge() shows
    // cards in them, which must wait for the dispose() that ends construit().
    construit();
    relie();
    charge();
}

void frmCroix::construit()
{
    // FIN and OK share the same spot on the board. The steps of an automatic reading show one or
    // the other, or neither during a deal, and FIN is listed before OK in dispose(), so it lies in
    // front when both are visible.
    boutonFin = bouton(this, "Command1", QStringLiteral("FIN"), {3720, 2205, 495, 240});
    choixAnalyse =
        option(this, "Option3", QStringLiteral("Analyse"), {3840, 1710, 1215, 240}, {.fond = bleuNuit, .texte = vert});
    choixComplement = option(this, "Option2", QStringLiteral("Complément"), {3840, 1440, 1215, 240},
                             {.fond = bleuNuit, .texte = vert});
    choixTirage =
        option(this, "Option1", QStringLiteral("Tirage"), {3840, 1170, 1215, 240}, {.fond = bleuNuit, .texte = vert});
    consignes = boiteTexte(this, "Text2", {3240, 450, 3015, 735}, {.fond = bleuNuit, .texte = lavande});
    consignes->setFrameShape(QFrame::NoFrame);
    consignes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    consignes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    consignes->centreLeTexte();
    consignes->setAccessibleName(QStringLiteral("Consignes"));
    // Instructions are read, not typed into: Tab passes them by.
    consignes->setFocusPolicy(Qt::NoFocus);
    boutonOK = bouton(this, "Command2", QStringLiteral("OK"), {3720, 2205, 495, 240});
    reponse = boiteRapport("Text1", {6600, 0, 5415, 8970}, {.fond = bleuClair, .texte = Qt::black});
    reponse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reponse->setAccessibleName(QStringLiteral("Réponse de l'Oracle"));
    // Between the centre card and the report, above the second complement.
    placeLesCommandes({5040, 3300, 1215, 285});

    QLabel* Label3 = etiquette(this, "Label3", QStringLiteral("Éditions"), {120, 585, 1455, 195},
                               {.fond = bleuNuit, .texte = rouge, .alignement = Qt::AlignHCenter});
    // A display picture only: it is not registered for a place, so a click opens no card and
    // lecture() does not list it. It lies within the area of the report box, which is why
    // analyse() hides it before showing the report.
    lameVedette = image(this, "ImgVelmira8", {6600, 1755, 3075, 5295});
    lameVedette->setBordure(true);
    lameVedette->setLieu(QStringLiteral("Lame vedette"));
    // The covers are not numbered like the places they hide: caches[5] lies over place 2,
    // caches[3] over place 5 and caches[2] over place 3, while 1 and 4 agree. Code that covers a
    // single place must not use the place's number as the index here.
    caches[5] = forme(this, "Shape5", Shape::Rectangle, {3240, 3150, 1455, 2625},
                      {.bordure = Qt::white, .epaisseur = 2, .remplissage = rouge});
    caches[4] = forme(this, "Shape4", Shape::Rectangle, {1665, 5850, 1455, 2625},
                      {.bordure = Qt::white, .epaisseur = 2, .remplissage = gris});
    caches[3] = forme(this, "Shape3", Shape::Rectangle, {1665, 3150, 1455, 2625},
                      {.bordure = Qt::white, .epaisseur = 2, .remplissage = vert});
    caches[2] = forme(this, "Shape2", Shape::Rectangle, {1665, 450, 1455, 2625},
                      {.bordure = Qt::white, .epaisseur = 2, .remplissage = jaune});
    caches[1] = forme(this, "Shape1", Shape::Rectangle, {135, 3150, 1455, 2625},
                      {.bordure = jaunePale, .epaisseur = 2, .remplissage = bleu});
    QLabel* Label2 = etiquette(this, "Label2", QStringLiteral("de la Licorne"), {120, 2385, 1455, 195},
                               {.fond = bleuNuit, .texte = bleuClair, .alignement = Qt::AlignHCenter});
    Picture* Image1 = logo("Image1", {120, 855, 1455, 1455}, true);
    QLabel* Label1 = etiquette(this, "Label1", QStringLiteral("L'Oracle de la Velmira"), {720, 45, 3255, 420},
                               {.fond = bleuNuit, .texte = jaune, .alignement = Qt::AlignHCenter});
    Label1->setFont(policeTitre(15.75));
    // From here the index in lames is the place's number, as positionALaPlace() and the plan at
    // the end of the file use it: 1 left, 2 right, 3 top, 4 bottom, 5 centre, 6 and 7 the
    // complements.
    lames[7] = controleDeLame("imgVelmira7", {5040, 6120, 1455, 2625}, 7);
    lames[2] = controleDeLame("imgVelmira2", {3240, 3150, 1455, 2625}, 2);
    lames[6] = controleDeLame("imgVelmira6", {3360, 5940, 1455, 2625}, 6);
    lames[5] = controleDeLame("imgVelmira5", {1680, 3150, 1455, 2625}, 5);
    lames[4] = controleDeLame("imgVelmira4", {1680, 5850, 1455, 2625}, 4);
    lames[3] = controleDeLame("imgVelmira3", {1680, 450, 1455, 2625}, 3);
    lames[1] = controleDeLame("imgVelmira1", {120, 3150, 1455, 2625}, 1);
    for (int i = 1; i <= 7; ++i)
        lames[i]->hide();
    // The frame behind the featured card, a little larger than it on each side. It covers no
    // place, so couvre() leaves it alone and the steps show or hide it themselves.
    caches[6] = forme(this, "Shape6", Shape::Rectangle, {6480, 1665, 3375, 5505},
                      {.bordure = grisClair, .epaisseur = 7, .remplissage = rouge});

    // Front to back: the covers come before the cards they must hide, and caches[6] comes last so
    // that the featured card lies over it.
    dispose({boutonFin, choixAnalyse, choixComplement, choixTirage, consignes, boutonOK, reponse,  Label3, lameVedette,
             caches[5], caches[4],    caches[3],       caches[2],   caches[1], Label2,   Image1,   Label1, lames[7],
             lames[2],  lames[6],     lames[5],        lames[4],    lames[3],  lames[1], caches[6]});
}

void frmCroix::relie()
{
    // The steps in the order a reading takes them, the way out after them.
    setTabOrder(choixTirage, choixComplement);
    setTabOrder(choixComplement, choixAnalyse);
    setTabOrder(choixAnalyse, boutonOK);
    setTabOrder(boutonOK, boutonFin);
    setTabOrder(boutonFin, reponse);

    connect(choixTirage, &OptionButton::selectionne, this, &frmCroix::tire);
    connect(choixComplement, &OptionButton::selectionne, this, &frmCroix::complement);
    connect(choixAnalyse, &OptionButton::selectionne, this, &frmCroix::analyse);
    // OK is connected here because this board has no boutonTirage: relieLesBoutons() then stops
    // after connecting FIN, and the base's own deal and OK steps are not used.
    connect(boutonOK, &QPushButton::clicked, this, &frmCroix::ok);
    relieLesBoutons();
}

// The load: the deck for the mode, and the board as the mode begins it.
void frmCroix::charge()
{
    // The first complement is drawn only within a deal; a window closed in
    // the middle of one must not leave the next reading half way.
    enCours.compl1Tire = false;
    seance.prepareJeu();
    if (seance.automatique()) {
        amorceHasard();
        // croix still holds the session's previous cross. If that was dealt, the featured card is
        // drawn apart from its places 1 to 4; if it came from entries, those positions say nothing
        // of a past deal and the draw is unrestricted.
        if (enCours.croixSaisies)
            enCours.croix[5] = tireLame();
        else
            enCours.croix[5] = tireLameSauf(std::span<const int>(enCours.croix.data() + 1, 4));
    } else {
        // Read ahead of the other entries because the featured card, shown just below in both
        // modes, is the centre card.
        enCours.croix[5] = positionDeSaisie(seance.saisie[5]);
    }
    montreLame(lameVedette, enCours.croix[5]);
    lameVedette->show();

    if (seance.automatique()) {
        caches[6]->show();
        consignes->setText(texteAttente);
        consignes->show();
        reponse->hide();
        boutonFin->show();
        boutonOK->hide();
        choixTirage->show();
        choixComplement->hide();
        choixAnalyse->hide();
        // The board opens on its next step, not on the way out.
        choixTirage->setFocus();
    } else {
        // Entries 1 to 5 are the cross, 6 and 7 the complements. croixSaisies then tells a later
        // automatic opening that these positions were typed in, not drawn.
        for (int k = 1; k <= 5; ++k)
            enCours.croix[k] = positionDeSaisie(seance.saisie[k]);
        enCours.compl1 = positionDeSaisie(seance.saisie[6]);
        enCours.compl2 = positionDeSaisie(seance.saisie[7]);
        enCours.croixSaisies = true;
        for (int i = 1; i <= 6; ++i)
            caches[i]->hide();
        // OK would prepare another automatic deal, which has no sense with typed entries.
        // montreLaLectureRouverte() enables it again once it has made it close the window.
        boutonOK->setEnabled(false);
        choixTirage->hide();
        choixComplement->hide();
        choixAnalyse->setEnabled(false);
        choixAnalyse->show();
        choixAnalyse->setChecked(true);
        boutonFin->show();
        for (int k = 1; k <= 5; ++k)
            montrePlace(k, enCours.croix[k]);
        // Position 0 means no card, so an entry left without a complement keeps its picture
        // hidden.
        if (enCours.compl1 > 0)
            montrePlace(6, enCours.compl1);
        if (enCours.compl2 > 0)
            montrePlace(7, enCours.compl2);
    }
    affiche();
}

// Any place outside 1 to 7 gives 0, no card. ecritRapport() relies on this, as it asks for every
// slot up to nombreDeCases, whatever the spread uses.
int frmCroix::positionALaPlace(int place) const
{
    if (place == 6)
        return enCours.compl1;
    if (place == 7)
        return enCours.compl2;
    return place >= 1 && place <= 5 ? enCours.croix[place] : 0;
}

void frmCroix::montrePlace(int image, int position)
{
    montreLame(lames[image], position);
    lames[image]->show();
}

// Covers or uncovers the five places together, so the differing numbers of covers and cards do not
// matter. The complements have no cover; they are hidden instead.
void frmCroix::couvre(bool couvert)
{
    for (int i = 1; i <= 5; ++i) {
        caches[i]->setVisible(couvert);
        lames[i]->setCouverte(couvert);
    }
}

// Deals all five places afresh, the centre included, whatever position the featured card had.
void frmCroix::tire()
{
    // Each card is drawn apart from those before it and shown as it is drawn.
    amorceHasard();
    for (int k = 1; k <= 5; ++k) {
        // The span holds the places already dealt: empty for k = 1, croix[1] and croix[2] for k =
        // 3. croix[0] is skipped, since places count from 1.
        enCours.croix[k] = tireLameSauf(std::span<const int>(enCours.croix.data() + 1, k - 1));
        montrePlace(k, enCours.croix[k]);
    }
    enCours.croixSaisies = false;
    // With FIN hidden, Escape does nothing either, since echap() needs it visible: a deal once
    // begun goes on to its analysis.
    boutonFin->hide();
    boutonOK->hide();
    consignes->setText(texteDonne);
    // Cleared so that the report and lecture() do not pick up the complements of an earlier
    // reading.
    enCours.compl1 = 0;
    enCours.compl2 = 0;
    choixComplement->show();
    choixAnalyse->show();
    // The keyboard goes on to the next step; "Tirage" hides once it is there.
    choixComplement->setFocus();
    choixTirage->hide();
    couvre(false);
}

// Serves both complements, with compl1Tire telling which one is due. The first is drawn apart from
// the five cards, the second apart from those five and the first complement.
void frmCroix::complement()
{
    amorceHasard();
    if (!enCours.compl1Tire) {
        // Unchecked so that the same option can be chosen again for the second complement.
        choixComplement->setChecked(false);
        consignes->setText(texteUnComplement);
        enCours.compl1 = tireLameSauf(std::span<const int>(enCours.croix.data() + 1, 5));
        montrePlace(6, enCours.compl1);
        enCours.compl1Tire = true;
    } else {
        consignes->setText(texteDeuxComplements);
        const std::array<int, 6> dejaTirees = {enCours.croix[1], enCours.croix[2], enCours.croix[3],
                                               enCours.croix[4], enCours.croix[5], enCours.compl1};
        enCours.compl2 = tireLameSauf(dejaTirees);
        montrePlace(7, enCours.compl2);
        // Two complements are the limit: the option goes, and the flag is reset for the next deal.
        choixComplement->hide();
        enCours.compl1Tire = false;
    }
}

void frmCroix::analyse()
{
    lameVedette->hide();
    caches[6]->hide();
    choixComplement->hide();
    // Set while the box is being hidden; it is read when ok() shows the box again.
    consignes->setText(texteNouvelleQuestion);
    consignes->hide();

    ecritRapport();

    reponse->show();
    boutonFin->hide();
    boutonOK->show();
    choixAnalyse->hide();
}

void frmCroix::ok()
{
    enCours.compl1Tire = false;
    // Emptying the report also makes the base forget the user's question and notes and hide the
    // commands on the reading.
    reponse->setText(QString());
    reponse->hide();
    consignes->show();
    boutonOK->hide();
    boutonFin->show();
    choixTirage->show();
    // The keyboard goes on to the next deal, not into the instructions.
    choixTirage->setFocus();
    choixComplement->hide();
    choixAnalyse->hide();
    // Place 5 is left out because it stays shown under its cover, while the complements must be
    // hidden as nothing covers them.
    for (int i : {1, 2, 3, 4, 6, 7})
        lames[i]->hide();
    lames[5]->show();
    couvre(true);
    amorceHasard();
    // The next featured card is drawn apart from the four arms of the reading just cleared, which
    // croix still holds.
    enCours.croix[5] = tireLameSauf(std::span<const int>(enCours.croix.data() + 1, 4));
    montreLame(lameVedette, enCours.croix[5]);
    lameVedette->show();
    caches[6]->show();
}

// The plan gives column, row and name in the order of the place numbers, so its entries must not
// be reordered: the seventh, at column 3 and row 2, is place 7. The window that ouvre returns
// deletes itself when closed, so its caller must not delete it after that.
const Presentation presentationDeLaCroix = {
    .tirage = tirageEnCroix,
    // The cross gives the keyboard back to its own choice in the menu.
    .choixDuMenu = "Option2",
    .focusAuRetour = true,
    // The cross as it lies: its four arms round the centre, the complements
    // at its lower right.
    .plan = {{0, 1, QStringLiteral("Gauche")},
             {2, 1, QStringLiteral("Droite")},
             {1, 0, QStringLiteral("Haut")},
             {1, 2, QStringLiteral("Bas")},
             {1, 1, QStringLiteral("Centre")},
             {2, 2, QStringLiteral("Compl1")},
             {3, 2, QStringLiteral("Compl2")}},
    .ouvre = [](std::shared_ptr<Seance> seance) -> FenetreTirage* { return new frmCroix(std::move(seance)); },
};
