#include "ui/geometrie.h"

#include "ui/style.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <vector>

namespace {

// The thin fixed border of a window without title bar, drawn over its edge.
class BordureSimple : public QWidget {
public:
    explicit BordureSimple(QWidget* fenetre) : QWidget(fenetre)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(fenetre->rect());
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter peintre(this);
        peintre.setPen(Qt::black);
        peintre.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

bool estGraphique(const QWidget* controle)
{
    // Labels, pictures and shapes are drawn on the window itself, behind
    // everything that takes input.
    return qobject_cast<const QLabel*>(controle) || controle->property("graphique").toBool();
}

}  // namespace

void placeTwips(QWidget* controle, int gauche, int haut, int largeur, int hauteur)
{
    controle->setGeometry(twips(gauche), twips(haut), twips(largeur), twips(hauteur));
    controle->setProperty(proprieteTwips, QRect(gauche, haut, largeur, hauteur));
}

void tailleFenetreTwips(QWidget* fenetre, int largeur, int hauteur, Cadre cadre)
{
    // Sizable frame: 4 px each side and a 19 px caption; thin fixed border: 1 px.
    int bord = 0, titre = 0;
    switch (cadre) {
    case Cadre::AvecTitre:
        bord = 4;
        titre = 19;
        break;
    case Cadre::SansTitre: bord = 1; break;
    }
    QSize client(twips(largeur) - 2 * bord, twips(hauteur) - 2 * bord - titre);
    // Some designs reach past their frame (the viewer's text box would lose
    // the foot of its scroll bar): the window grows until every control shows
    // whole, with the margin the controls keep on the left and top.
    QRect controles;
    const auto enfants = fenetre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (const QWidget* enfant : enfants)
        if (!enfant->isWindow())
            controles |= enfant->geometry();
    if (controles.isValid())
        client = client.expandedTo(QSize(controles.right() + 1 + qMax(0, controles.left()),
                                         controles.bottom() + 1 + qMax(0, controles.top())));
    fenetre->resize(client);
    if (cadre == Cadre::SansTitre) {
        fenetre->setFixedSize(client);
        new BordureSimple(fenetre);
    }
}

double echelleDe(const QWidget* controle)
{
    const QVariant echelle = controle ? controle->window()->property(proprieteEchelle) : QVariant();
    return echelle.isValid() ? echelle.toDouble() : 1.0;
}

void empile(std::vector<QWidget*> ordre)
{
    std::stable_partition(ordre.begin(), ordre.end(), [](QWidget* c) { return !estGraphique(c); });
    for (auto it = ordre.rbegin(); it != ordre.rend(); ++it)
        (*it)->raise();
}

void fond(QWidget* controle, const QColor& couleur)
{
    // Windows, frames and labels fill with Window, buttons with Button, text
    // boxes with Base: colour the role this control paints its ground with.
    QPalette palette = controle->palette();
    palette.setColor(QPalette::Window, couleur);
    palette.setColor(controle->backgroundRole(), couleur);
    if (qobject_cast<QAbstractScrollArea*>(controle))
        palette.setColor(QPalette::Base, couleur);
    // A text that keeps the desktop's colour fades into this ground.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, couleurEteinte(palette.color(QPalette::Active, role), couleur));
    controle->setPalette(palette);
    controle->setAutoFillBackground(true);
}

void couleurTexte(QWidget* controle, const QColor& couleur)
{
    // The colours of the design stay those of the steps on offer.
    QPalette palette = controle->palette();
    const QColor eteinte = couleurEteinte(couleur, palette.color(QPalette::Active, controle->backgroundRole()));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, couleur);
        palette.setColor(QPalette::Inactive, role, couleur);
        palette.setColor(QPalette::Disabled, role, eteinte);
    }
    controle->setPalette(palette);
}
