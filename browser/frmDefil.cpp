#include "browser/frmDefil.h"

#include "app/frmTirage.h"
#include "app/mainVelmira.h"
#include "deck/jeu.h"
#include "texts/baseTextes.h"
#include "texts/cles.h"
#include "texts/rapport.h"
#include "ui/Picture.h"
#include "ui/Shape.h"
#include "ui/TextBox.h"
#include "ui/geometrie.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {
QPushButton* bouton(QWidget* fenetre, const char* nom, const QString& texte)
{
    auto* b = new QPushButton(texte, fenetre);
    b->setObjectName(QLatin1String(nom));
    return b;
}
}  // namespace

frmDefil::frmDefil()
{
    setObjectName(QStringLiteral("frmDefil"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Les Figures de l'Oracle."));
    fond(this, QColor(0x80, 0x80, 0xFF));

    auto* Shape1 = new Shape(Shape::Rectangle, this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setBordure(QColor(0x00, 0x00, 0x80), 5);
    Shape1->setRemplissage(QColor(0xFF, 0x00, 0x00));
    placeTwips(Shape1, 360, 225, 3495, 5685);
    Image1 = new Picture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setBorder(true);
    placeTwips(Image1, 600, 405, 3075, 5295);
    Image2 = new Picture(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setBorder(true);
    Image2->setStretch(true);
    Image2->setArt(QStringLiteral(":/art/licorne.svg"));
    placeTwips(Image2, 4080, 180, 3180, 3690);
    Text1 = new TextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fond(Text1, Qt::white);
    placeTwips(Text1, 4080, 3915, 3180, 1995);
    Command3 = bouton(this, "Command3", QStringLiteral("Précédente"));
    placeTwips(Command3, 360, 6030, 1095, 240);
    Command1 = bouton(this, "Command1", QStringLiteral("Suivante"));
    placeTwips(Command1, 1560, 6030, 1095, 240);
    Command2 = bouton(this, "Command2", QStringLiteral("Fin"));
    placeTwips(Command2, 2760, 6030, 1095, 240);
    tailleFenetreTwips(this, 7410, 6420, Cadre::AvecTitre);
    empile({Command3, Command1, Command2, Text1, Image1, Image2, Shape1});
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Text1);
    setTabOrder(Text1, Command3);

    enregistreBoite(QStringLiteral("signif.txt"), Text1);
    connect(Command1, &QPushButton::clicked, this, [this] {
        lameCourante = lameCourante == nombreDeLames ? 1 : lameCourante + 1;
        montreLameCourante();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        Text1->setText(QString());
        lameCourante = lameCourante == 1 ? nombreDeLames : lameCourante - 1;
        montreLameCourante();
    });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    modeTirage = 1;
    prepareJeu();
    Text1->setText(QString());
    montreLameCourante();
    Command1->setFocus();
}

frmDefil::~frmDefil()
{
    retireBoite(Text1);
}

void frmDefil::montreLameCourante()
{
    montreLameDans(Image1, lameCourante);
    Image1->show();
    afficheSens();
}

void frmDefil::afficheSens()
{
    const QString code = jeuCode[lameCourante];
    ouvreRapport(QStringLiteral("signif.txt"));
    Text1->setText(QString());
    ecrireLigne(QStringLiteral("Sens général de la lame :"));
    sautLigne();
    chercheTexte(QStringLiteral("velmira1"), cleCarte(1, code, 0));
    chercheTexte(QStringLiteral("velmira1"), cleCarte(1, code, 6));
    sautLigne();
    afficheRapport(QStringLiteral("signif.txt"));
}

// "Fin" and the window's own close box both return to the menu.
void frmDefil::closeEvent(QCloseEvent* evenement)
{
    if (frmTirage* menu = menuPrincipal())
        menu->show();
    evenement->accept();
}
