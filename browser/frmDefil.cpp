/*
 * Pages through the deck one card at a time, with the card's picture on the left and its general
 * meaning in a text box. The buttons, the arrow keys and the number-or-name field all work the
 * same way: they set lameCourante, then call montreLameCourante, which redraws the picture and
 * rewrites the meaning from the session's deck. That position indexes the deck's arrays directly,
 * so it has to stay between 1 and nombreDeLames. The session is shared with the caller, and its
 * deck must be prepared before the first card is shown.
 */
#include "browser/frmDefil.h"

#include "deck/figures.h"
#include "deck/jeu.h"
#include "lectures/commandesDeLecture.h"
#include "texts/cles.h"
#include "texts/rapport.h"
#include "tirages/seance.h"
#include "ui/Picture.h"
#include "ui/Shape.h"
#include "ui/TextBox.h"
#include "ui/annonce.h"
#include "ui/controles.h"
#include "ui/couleurs.h"
#include "ui/fenetres.h"
#include "ui/geometrie.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {
// The deck position after this one, the last going round to the first.
int suivante(int position)
{
    // Positions start at 1, so the round trip skips 0: with 57 cards, 56 gives 57 and 57 gives 1.
    return position == nombreDeLames ? 1 : position + 1;
}
}  // namespace

frmDefil::frmDefil(std::shared_ptr<Seance> enCours) : seance(std::move(enCours))
{
    setObjectName(QStringLiteral("frmDefil"));
    // Closing destroys the window, so it has to be created with new, and a plain pointer to it is
    // stale afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Les Figures de l'Oracle."));
    fond(this, bleuClair);
    fermeParEchap(this);

    Shape* Shape1 = forme(this, "Shape1", Shape::Rectangle, {360, 225, 3495, 5685},
                          {.bordure = bleuMarine, .epaisseur = 5, .remplissage = rouge});
    lame = image(this, "Image1", {600, 405, 3075, 5295});
    lame->setBordure(true);
    lame->setLieu(QStringLiteral("Lame présentée"));
    licorne = image(this, "Image2", {4080, 180, 3180, 3690});
    licorne->setBordure(true);
    licorne->setEtiree(true);
    licorne->setDessin(QStringLiteral(":/art/licorne.svg"));
    licorne->setAccessibleName(QStringLiteral("La Licorne"));
    sens = boiteTexte(this, "Text1", {4080, 3915, 3180, 1995}, {.fond = Qt::white});
    // A long meaning scrolls rather than stop mid-sentence at the box's edge.
    sens->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sens->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sens->setAccessibleName(QStringLiteral("Sens général de la lame"));
    boutonPrecedente = bouton(this, "Command3", QStringLiteral("Précédente"), {360, 6030, 1095, 240});
    boutonSuivante = bouton(this, "Command1", QStringLiteral("Suivante"), {1560, 6030, 1095, 240});
    boutonFin = bouton(this, "Command2", QStringLiteral("Fin"), {2760, 6030, 1095, 240});
    // Has to run before empile and setTabOrder below, which both use allerA.
    creeAllerA();
    tailleFenetreTwips(this, 7410, 6420, Cadre::AvecTitre);
    gardeSaTaille(this);
    empile({allerA, boutonPrecedente, boutonSuivante, boutonFin, sens, lame, licorne, Shape1});
    offreLeTexte(sens, lame);
    // Each call places its second widget right after its first, so the four form one chain:
    // Suivante, Fin, the meaning, the search field, Précédente.
    setTabOrder(boutonSuivante, boutonFin);
    setTabOrder(boutonFin, sens);
    setTabOrder(sens, allerA);
    setTabOrder(allerA, boutonPrecedente);

    connect(boutonSuivante, &QPushButton::clicked, this, [this] {
        lameCourante = suivante(lameCourante);
        montreLameCourante();
    });
    connect(boutonPrecedente, &QPushButton::clicked, this, [this] {
        sens->setText(QString());
        lameCourante = lameCourante == 1 ? nombreDeLames : lameCourante - 1;
        montreLameCourante();
    });
    connect(boutonFin, &QPushButton::clicked, this, &QWidget::close);
    // The arrow keys page like the buttons (a text box being edited keeps them).
    connect(new QShortcut(QKeySequence(Qt::Key_Right), this), &QShortcut::activated, boutonSuivante,
            &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Left), this), &QShortcut::activated, boutonPrecedente,
            &QPushButton::click);

    // These two calls change the shared session itself, so its other holders see the manual mode
    // and the prepared deck too.
    seance->modeTirage = ModeTirage::Manuel;
    seance->prepareJeu();
    sens->setText(QString());
    montreLameCourante();
    // With the focus on a button rather than in a text field, the arrow keys page from the start
    // and the space bar turns to the next card.
    boutonSuivante->setFocus();
}

// Beside the buttons, under the meaning: a card by its number or a part of
// its name; Enter goes to it.
void frmDefil::creeAllerA()
{
    allerA = saisieTexte(this, "allerA", {4080, 6000, 3180, 285}, {.fond = Qt::white});
    allerA->setPlaceholderText(QStringLiteral("Aller à la lame\u00a0: numéro ou nom"));
    allerA->setAccessibleName(QStringLiteral("Aller à la lame"));
    connect(allerA, &QLineEdit::returnPressed, this, &frmDefil::vaALaLameDemandee);
}

void frmDefil::vaALaLameDemandee()
{
    // 0 means that nothing matched: the current card stays and the typed text is kept for
    // correction. Another result becomes the deck position as it is, so lameDemandee has to answer
    // within 1 to nombreDeLames.
    const int carte = lameDemandee(allerA->text());
    if (carte == 0) {
        annonce(allerA, QStringLiteral("Aucune lame ne porte ce numéro ni ce nom\u00a0: un numéro de 1 à 57, ou une "
                                       "partie de son nom."));
        return;
    }
    lameCourante = carte;
    montreLameCourante();
    allerA->clear();
}

void frmDefil::montreLameCourante()
{
    lame->montreLame(seance->jeu, lameCourante);
    lame->show();
    afficheSens();
    // "Suivante" is the usual way on: its card is read while this one is looked at.
    lame->anticipeDecodage(seance->jeu.jeuImage[suivante(lameCourante)]);
}

void frmDefil::afficheSens()
{
    // The texts are looked up by the card's code, not by its position, which only serves to find
    // that code in the deck.
    const QString code = seance->jeu.jeuCode[lameCourante];
    FichierRapport rapport = ouvreRapport(rapportSignification);
    sens->setText(QString());
    rapport.ecrireLigne(QStringLiteral("Sens général de la lame :"));
    rapport.sautLigne();
    texteDeCarte(rapport, prefixeGeneral, code, sensGeneral);
    texteDeCarte(rapport, prefixeGeneral, code, suiteDuSens);
    rapport.sautLigne();
    afficheRapport(rapport, sens);
}

void frmDefil::closeEvent(QCloseEvent* evenement)
{
    // Sent while the window still exists, since Qt deletes it only once the close has been
    // accepted: a directly connected slot can still use it.
    emit fermee();
    evenement->accept();
}
