#include "deck/frmCarte.h"

#include "deck/jeu.h"
#include "ui/Picture.h"
#include "ui/Shape.h"
#include "ui/geometrie.h"

#include <QPointer>

frmCarte::frmCarte()
    // A title bar but no close, minimise or maximise button, and no task-bar
    // entry: a click on the card is the way to close it.
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmCarte"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cliquer pour fermer"));
    fond(this, QColor(0x00, 0x00, 0x40));

    auto* Shape1 = new Shape(Shape::Rectangle, this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setBordure(QColor(0xFF, 0x00, 0x00));
    Shape1->setRemplissage(QColor(0xFF, 0xFF, 0x00));
    placeTwips(Shape1, 90, 45, 3210, 5415);
    Image1 = new Picture(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setBorder(true);
    placeTwips(Image1, 135, 90, 3075, 5295);
    tailleFenetreTwips(this, 3450, 5535, Cadre::AvecTitre);
    empile({Image1, Shape1});

    connect(Image1, &Picture::clicked, this, &QWidget::close);
}

void montreCarte(int position)
{
    if (!estPosition(position))
        return;
    static QPointer<frmCarte> fenetre;
    if (!fenetre)
        fenetre = new frmCarte;
    montreLameDans(fenetre->Image1, position);
    fenetre->Image1->show();
    fenetre->show();
    fenetre->raise();
}
