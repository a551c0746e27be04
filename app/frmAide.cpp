/*
 * Builds the read-only viewer window and lets its opener narrow it, the text box following.
 */
#include "app/frmAide.h"

#include "ui/TextBox.h"
#include "ui/controles.h"
#include "ui/couleurs.h"
#include "ui/fenetres.h"
#include "ui/geometrie.h"

frmAide::frmAide()
{
    setObjectName(QStringLiteral("frmAide"));
    // Closing frees the viewer; the menu's QPointer then turns null and the next text opens a new
    // one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("L'Oracle de la Velmira"));
    fond(this, bleuNuit);
    fermeParEchap(this);

    texte = boiteTexte(this, "Text1", {120, 90, 6255, 7125});
    texte->setReadOnly(true);
    texte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texte->setAccessibleName(QStringLiteral("Texte"));
    tailleFenetreTwips(this, 6450, 7320, Cadre::AvecTitre);
    gardeSaTaille(this);
}

void frmAide::ajusteLargeur(int largeur)
{
    // Measured before the window changes width: at 430 with a 417 box, 13 is kept, so 350 gives a
    // 337 box.
    const int marges = width() - texte->width();
    setFixedWidth(largeur);
    texte->resize(largeur - marges, texte->height());
}
