#include "app/frmTirage.h"

#include "app/frmAide.h"
#include "app/mainVelmira.h"
#include "browser/frmDefil.h"
#include "texts/baseTextes.h"
#include "texts/rapport.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/geometrie.h"

#include <QGroupBox>
#include <QPushButton>
#include <QShortcut>

namespace {
const QColor bleuNuit(0x00, 0x00, 0x40);
const QColor vert(0x00, 0xC0, 0x00);
const QColor rouge(0xFF, 0x00, 0x00);
const QColor jaune(0xFF, 0xFF, 0x00);

QGroupBox* cadre(QWidget* fenetre, const char* nom, const QString& titre)
{
    auto* groupe = new QGroupBox(titre, fenetre);
    groupe->setObjectName(QLatin1String(nom));
    fond(groupe, bleuNuit);
    couleurTexte(groupe, Qt::white);
    return groupe;
}
}  // namespace

frmTirage::frmTirage()
{
    setObjectName(QStringLiteral("frmTirage"));
    setAttribute(Qt::WA_DeleteOnClose);
    fond(this, bleuNuit);
    setFont(QFont(QStringLiteral("Times New Roman"), 9));

    Option4 = option("Option4", QStringLiteral("Les Lames"), vert, nullptr);
    placeTwips(Option4, 450, 2835, 1815, 375);
    Command1 = new QPushButton(QStringLiteral("Fin"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    placeTwips(Command1, 1035, 4050, 615, 330);
    Option6 = option("Option6", QStringLiteral("Aide"), vert, nullptr);
    placeTwips(Option6, 450, 2475, 1815, 375);
    Option5 = option("Option5", QStringLiteral("Introduction"), vert, nullptr);
    placeTwips(Option5, 450, 2115, 1815, 375);
    Option3 = option("Option3", QStringLiteral("Tirage de la Velmira"), rouge, &jaune);
    placeTwips(Option3, 450, 1440, 1830, 330);
    Option2 = option("Option2", QStringLiteral("Tirage en Croix"), rouge, &jaune);
    placeTwips(Option2, 450, 1125, 1830, 330);
    Option1 = option("Option1", QStringLiteral("Tirage en Triangle"), rouge, &jaune);
    placeTwips(Option1, 450, 810, 1830, 330);
    Frame1 = cadre(this, "Frame1", QStringLiteral("Votre choix"));
    placeTwips(Frame1, 270, 495, 2160, 1455);
    Frame2 = cadre(this, "Frame2", QString());
    placeTwips(Frame2, 270, 1890, 2160, 1815);
    Image1 = new Picture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setBorder(true);
    Image1->setArt(QStringLiteral(":/art/logo.svg"));
    placeTwips(Image1, 2745, 405, 3915, 3960);
    tailleFenetreTwips(this, 6960, 5355, Cadre::AvecTitre);
    empile({Option4, Command1, Option6, Option5, Option3, Option2, Option1, Frame1, Frame2, Image1});
    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Option3);
    setTabOrder(Option3, Option5);
    setTabOrder(Option5, Option6);
    setTabOrder(Option6, Option4);
    setTabOrder(Option4, Command1);

    connect(Option5, &OptionButton::selectionne, this, [this] {
        montreTexte(Option5, QStringLiteral("intro.txt"), QStringLiteral("Introduction à l'Oracle de la Velmira."),
                    QStringLiteral("0000"));
    });
    connect(Option6, &OptionButton::selectionne, this, [this] {
        montreTexte(Option6, QStringLiteral("aide.txt"), QStringLiteral("Aides pour l'Oracle de la Velmira."),
                    QStringLiteral("0002"));
    });
    connect(Option4, &OptionButton::selectionne, this, [this] {
        Option4->setChecked(false);
        hide();
        (new frmDefil)->show();
    });
    connect(Command1, &QPushButton::clicked, this, &finProgramme);
    // Fin is the menu's default button: Enter anywhere in the menu ends the program.
    for (auto touche : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(touche), this), &QShortcut::activated, this, &finProgramme);

    show();
    setWindowTitle(QStringLiteral("L'Oracle de la Velmira - V.1.0a "));
}

OptionButton* frmTirage::option(const char* nom, const QString& texte, const QColor& couleurFond,
                                const QColor* couleurDuTexte)
{
    auto* bouton = new OptionButton(texte, this);
    bouton->setObjectName(QLatin1String(nom));
    fond(bouton, couleurFond);
    if (couleurDuTexte)
        couleurTexte(bouton, *couleurDuTexte);
    return bouton;
}

// "Introduction" and "Aide": the title and a database text, through their
// report, into the viewer, whose whole content they replace.
void frmTirage::montreTexte(OptionButton* choix, const QString& rapport, const QString& titre, const QString& cle)
{
    choix->setChecked(false);
    cheminRapport = rapport;
    ouvreRapport(cheminRapport);
    if (!aide)
        aide = new frmAide;
    aide->Text1->setText(QString());
    sautLigne();
    ecrireLigne(titre);
    sautLigne();
    chercheTexte(QStringLiteral("velmira1"), cle);
    afficheRapport(cheminRapport);
    aide->show();
    aide->raise();
    aide->activateWindow();
}
