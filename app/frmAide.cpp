#include "app/frmAide.h"

#include "texts/rapport.h"
#include "ui/TextBox.h"
#include "ui/geometrie.h"

frmAide::frmAide()
{
    setObjectName(QStringLiteral("frmAide"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("L'Oracle de la Velmira"));
    fond(this, QColor(0x00, 0x00, 0x40));

    Text1 = new TextBox(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(Text1, 120, 90, 6255, 7125);
    tailleFenetreTwips(this, 6450, 7320, Cadre::AvecTitre);

    enregistreBoite(QStringLiteral("intro.txt"), Text1);
    enregistreBoite(QStringLiteral("aide.txt"), Text1);
}

frmAide::~frmAide()
{
    retireBoite(Text1);
}
