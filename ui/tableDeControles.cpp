/*
 * Turns each row of a design table into a widget by switching on its kind; creeControles collects
 * the results, so entry i is row i's control.
 */
#include "ui/tableDeControles.h"

#include "ui/Groupe.h"
#include "ui/OptionButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QWidget* cree(QWidget* fenetre, const Controle& c)
{
    const QString texte = QString::fromUtf8(c.texte ? c.texte : "");
    switch (c.genre) {
    case Controle::Bouton: return bouton(fenetre, c.nom, texte, c.place);
    case Controle::Option: return option(fenetre, c.nom, texte, c.place, c.apparence);
    case Controle::Etiquette: return etiquette(fenetre, c.nom, texte, c.place, c.apparence);
    case Controle::Cadre: return groupe(fenetre, c.nom, texte, c.place, c.apparence);
    // Text boxes and shapes are made without a caption: texte is ignored for both.
    case Controle::Saisie: return saisieTexte(fenetre, c.nom, c.place, c.apparence);
    case Controle::Forme: return forme(fenetre, c.nom, c.forme, c.place, c.apparence);
    }
    // With no default case above, a compiler can warn of an unhandled Genre; reaching this line is
    // undefined behaviour.
    Q_UNREACHABLE();
}

}  // namespace

std::vector<QWidget*> creeControles(QWidget* fenetre, std::span<const Controle> table)
{
    std::vector<QWidget*> faits;
    faits.reserve(table.size());
    for (const Controle& c : table)
        faits.push_back(cree(fenetre, c));
    return faits;
}
