#include "deck/frmCarte.h"

#include "deck/jeu.h"
#include "ui/Picture.h"
#include "ui/Shape.h"
#include "ui/controles.h"
#include "ui/couleurs.h"
#include "ui/fenetres.h"
#include "ui/geometrie.h"

#include <QHideEvent>
#include <QPointer>

frmCarte::frmCarte()
    // A title bar but no close, minimise or maximise button, and no task-bar
    // entry: a click on the card is the way to close it.
    : QWidget(nullptr, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    sansEntreeDeTache(this);
    fermeParEchap(this);
    setObjectName(QStringLiteral("frmCarte"));
    setWindowTitle(QStringLiteral("Cliquer pour fermer"));
    fond(this, bleuNuit);

    Shape* Shape1 =
        forme(this, "Shape1", Shape::Rectangle, {90, 45, 3210, 5415}, {.bordure = rouge, .remplissage = jaune});
    Image1 = image(this, "Image1", {135, 90, 3075, 5295});
    Image1->setBordure(true);
    Image1->setLieu(QStringLiteral("Lame agrandie"));
    tailleFenetreTwips(this, 3450, 5535, Cadre::AvecTitre);
    empile({Image1, Shape1});

    connect(Image1, &Picture::clicked, this, &QWidget::close);
}

// Closed, the window lets its card go: a card still being decoded is no
// longer wanted, nor a message about it once the window is gone.
void frmCarte::hideEvent(QHideEvent* evenement)
{
    if (!evenement->spontaneous())
        Image1->efface();
    QWidget::hideEvent(evenement);
}

void montreCarte(int position)
{
    if (!estPosition(position))
        return;
    // Closed, the window is only hidden: the next card comes up in it at
    // once, without a window built anew.
    static QPointer<frmCarte> fenetre;
    if (!fenetre)
        fenetre = new frmCarte;
    montreLameDans(fenetre->Image1, position);
    fenetre->Image1->show();
    fenetre->show();
    fenetre->raise();
    // The card takes the keyboard, so that Alt+F4 or Escape close the card
    // the user is looking at, not the reading behind it.
    fenetre->activateWindow();
}
