#include "browser/frmCarte.h"

#include "deck/jeu.h"
#include "ui/Picture.h"
#include "ui/Planche.h"
#include "ui/Shape.h"
#include "ui/controles.h"
#include "ui/couleurs.h"
#include "ui/decodeCarte.h"
#include "ui/fenetres.h"
#include "ui/geometrie.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHideEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {

// The window's design, frame aside, in twips: the card in its frame, and
// under it the way to close it.
constexpr QSize dessin(3390, 5790);
// How much larger than on the board that opened it a card is shown, each way.
constexpr double agrandissement = 1.5;

// The window's scale for a card drawn at `vue` pixels on its board: the card
// here is the card's own size at scale 1. A pixel to spare each way, which the
// board's rounding of edges may take.
double echellePour(QSize vue)
{
    return std::max({1.0, (std::ceil(agrandissement * vue.width()) + 1) / tailleCarte.width(),
                     (std::ceil(agrandissement * vue.height()) + 1) / tailleCarte.height()});
}

}  // namespace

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
    lame = image(this, "Image1", {135, 90, 3075, 5295});
    lame->setBordure(true);
    lame->setLieu(QStringLiteral("Lame agrandie"));
    // The title says it too, but a window manager cuts a title that does
    // not fit, and some show none.
    QLabel* Label1 = etiquette(this, "Label1", QStringLiteral("Cliquer sur la lame pour la fermer"),
                               {90, 5505, 3210, 240}, {.texte = lavande, .alignement = Qt::AlignHCenter});
    tailleFenetreTwips(this, 3450, 5820, Cadre::AvecTitre);
    empile({lame, Label1, Shape1});
    // The whole design grows with the window, the card with it.
    planche = new Planche(this, dessin);

    connect(lame, &Picture::clicked, this, &QWidget::close);
}

// Closed, the window lets its card go: a card still being decoded is no
// longer wanted, nor a message about it once the window is gone.
void frmCarte::hideEvent(QHideEvent* evenement)
{
    if (!evenement->spontaneous())
        lame->efface();
    QWidget::hideEvent(evenement);
}

void frmCarte::placePour(const Picture* depuis)
{
    if (depuis)
        setScreen(depuis->screen());
    const QRect disponible = screen()->availableGeometry();
    const QSize cadre = cadreDe(this);
    const QSizeF design(twips(dessin.width()), twips(dessin.height()));
    double echelle = depuis ? echellePour(depuis->placeDuDessin().size()) : 1.0;
    echelle = qMin(echelle, (disponible.height() - cadre.height()) / design.height());
    QSize taille = (design * echelle).toSize();
    // Wide enough for the title, which the window manager would cut.
    QFont titre = QApplication::font();
    titre.setBold(true);
    taille.setWidth(qMax(taille.width(), QFontMetrics(titre).horizontalAdvance(windowTitle()) + 120));
    taille = taille.boundedTo(disponible.size() - cadre);
    resize(taille);
    planche->ajuste();

    placeAutourDe(this, depuis ? depuis->window()->frameGeometry().center() : disponible.center());
}

void montreCarte(const Jeu& jeu, int position, const Picture* depuis)
{
    if (!estPosition(position))
        return;
    // Closed, the window is only hidden: the next card comes up in it at
    // once, without a window built anew.
    static QPointer<frmCarte> fenetre;
    if (!fenetre)
        fenetre = new frmCarte;
    // Laid out before the card comes in, so that it is decoded at the size
    // it is shown at.
    fenetre->placePour(depuis);
    fenetre->lame->montreLame(jeu, position);
    fenetre->lame->show();
    fenetre->show();
    fenetre->raise();
    // The card takes the keyboard, so that Alt+F4 or Escape close the card
    // the user is looking at, not the reading behind it.
    fenetre->activateWindow();
}
