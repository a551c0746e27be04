#include "browser/frmDefil.h"

#include "deck/jeu.h"
#include "lectures/commandesDeLecture.h"
#include "texts/cles.h"
#include "texts/rapport.h"
#include "tirages/seance.h"
#include "ui/Picture.h"
#include "ui/Shape.h"
#include "ui/TextBox.h"
#include "ui/controles.h"
#include "ui/couleurs.h"
#include "ui/fenetres.h"
#include "ui/geometrie.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShortcut>

namespace {
// The deck position after this one, the last going round to the first.
int suivante(int position)
{
    return position == nombreDeLames ? 1 : position + 1;
}
}  // namespace

frmDefil::frmDefil(std::shared_ptr<Seance> enCours) : seance(std::move(enCours))
{
    setObjectName(QStringLiteral("frmDefil"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Les Figures de l'Oracle."));
    fond(this, bleuClair);
    fermeParEchap(this);

    Shape* Shape1 = forme(this, "Shape1", Shape::Rectangle, {360, 225, 3495, 5685},
                          {.bordure = bleuMarine, .epaisseur = 5, .remplissage = rouge});
    Image1 = image(this, "Image1", {600, 405, 3075, 5295});
    Image1->setBordure(true);
    Image1->setLieu(QStringLiteral("Lame présentée"));
    Image2 = image(this, "Image2", {4080, 180, 3180, 3690});
    Image2->setBordure(true);
    Image2->setEtiree(true);
    Image2->setDessin(QStringLiteral(":/art/licorne.svg"));
    Image2->setAccessibleName(QStringLiteral("La Licorne"));
    Text1 = boiteTexte(this, "Text1", {4080, 3915, 3180, 1995}, {.fond = Qt::white});
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setAccessibleName(QStringLiteral("Sens général de la lame"));
    Command3 = bouton(this, "Command3", QStringLiteral("Précédente"), {360, 6030, 1095, 240});
    Command1 = bouton(this, "Command1", QStringLiteral("Suivante"), {1560, 6030, 1095, 240});
    Command2 = bouton(this, "Command2", QStringLiteral("Fin"), {2760, 6030, 1095, 240});
    tailleFenetreTwips(this, 7410, 6420, Cadre::AvecTitre);
    empile({Command3, Command1, Command2, Text1, Image1, Image2, Shape1});
    offreLeTexte(Text1, Image1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Text1);
    setTabOrder(Text1, Command3);

    connect(Command1, &QPushButton::clicked, this, [this] {
        lameCourante = suivante(lameCourante);
        montreLameCourante();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        Text1->setText(QString());
        lameCourante = lameCourante == 1 ? nombreDeLames : lameCourante - 1;
        montreLameCourante();
    });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // The arrow keys page like the buttons (a text box being edited keeps them).
    connect(new QShortcut(QKeySequence(Qt::Key_Right), this), &QShortcut::activated, Command1, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Left), this), &QShortcut::activated, Command3, &QPushButton::click);

    seance->mode = ModeTirage::Manuel;
    seance->prepareJeu();
    Text1->setText(QString());
    montreLameCourante();
    Command1->setFocus();
}

void frmDefil::montreLameCourante()
{
    Image1->montreLame(seance->jeu, lameCourante);
    Image1->show();
    afficheSens();
    // "Suivante" is the usual way on: its card is read while this one is looked at.
    Image1->anticipeDecodage(seance->jeu.image[suivante(lameCourante)]);
}

void frmDefil::afficheSens()
{
    const QString code = seance->jeu.code[lameCourante];
    ouvreRapport(Rapport::Signification);
    Text1->setText(QString());
    ecrireLigne(QStringLiteral("Sens général de la lame :"));
    sautLigne();
    texteDeCarte(prefixeGeneral, code, sensGeneral);
    texteDeCarte(prefixeGeneral, code, suiteDuSens);
    sautLigne();
    afficheRapport(Rapport::Signification, Text1);
}

void frmDefil::closeEvent(QCloseEvent* evenement)
{
    emit fermee();
    evenement->accept();
}
