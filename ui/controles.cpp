/*
 * Builds the controls of a window's design. Each factory creates its widget as a child of the
 * window, which therefore owns it, then passes it through nomme for its name and place and, where
 * an appearance is accepted, applies that. The caller gets a plain pointer that it must not keep
 * beyond the window's life.
 */
#include "ui/controles.h"

#include "ui/CommandButton.h"
#include "ui/Groupe.h"
#include "ui/OptionButton.h"
#include "ui/Picture.h"
#include "ui/TextBox.h"
#include "ui/geometrie.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Hands back the same pointer with its concrete type, so that the calls nest and a factory can
// return the result directly.
template <typename Controle> Controle* nomme(Controle* controle, const char* nom, Twips place)
{
    controle->setObjectName(QLatin1String(nom));
    placeTwips(controle, place.gauche, place.haut, place.largeur, place.hauteur);
    return controle;
}

// Only the colours that are set are applied; an empty one leaves the widget's default alone. The
// other fields of the appearance are left to forme and etiquette.
template <typename Controle> Controle* colore(Controle* controle, const Apparence& apparence)
{
    if (apparence.fond)
        fond(controle, *apparence.fond);
    if (apparence.texte)
        couleurTexte(controle, *apparence.texte);
    return controle;
}
}  // namespace

QPushButton* bouton(QWidget* fenetre, const char* nom, const QString& texte, Twips place)
{
    return nomme(new CommandButton(texte, fenetre), nom, place);
}

OptionButton* option(QWidget* fenetre, const char* nom, const QString& texte, Twips place, const Apparence& apparence)
{
    return colore(nomme(new OptionButton(texte, fenetre), nom, place), apparence);
}

QLineEdit* saisieTexte(QWidget* fenetre, const char* nom, Twips place, const Apparence& apparence)
{
    return colore(nomme(new QLineEdit(fenetre), nom, place), apparence);
}

Groupe* groupe(QWidget* fenetre, const char* nom, const QString& titre, Twips place, const Apparence& apparence)
{
    return colore(nomme(new Groupe(titre, fenetre), nom, place), apparence);
}

TextBox* boiteTexte(QWidget* fenetre, const char* nom, Twips place, const Apparence& apparence)
{
    return colore(nomme(new TextBox(fenetre), nom, place), apparence);
}

Picture* image(QWidget* fenetre, const char* nom, Twips place)
{
    return nomme(new Picture(fenetre), nom, place);
}

Shape* forme(QWidget* fenetre, const char* nom, Shape::Forme type, Twips place, const Apparence& apparence)
{
    Shape* dessin = nomme(new Shape(type, fenetre), nom, place);
    dessin->setAccessibleName(QStringLiteral("Décor"));
    // The width counts only together with a colour: without one, the shape keeps its own border,
    // black and 1 wide, whatever epaisseur says.
    if (apparence.bordure)
        dessin->setBordure(*apparence.bordure, apparence.epaisseur);
    if (apparence.remplissage)
        dessin->setRemplissage(*apparence.remplissage);
    return dessin;
}

QLabel* etiquette(QWidget* fenetre, const char* nom, const QString& texte, Twips place, const Apparence& apparence)
{
    auto* label = colore(nomme(new QLabel(texte, fenetre), nom, place), apparence);
    label->setWordWrap(apparence.aLaLigne);
    // The vertical part is always added here, so alignement should carry only the horizontal one:
    // centred and wrapping gives AlignHCenter with AlignTop, and nothing set gives AlignLeft with
    // AlignVCenter.
    label->setAlignment((apparence.alignement ? apparence.alignement : Qt::AlignLeft) |
                        (apparence.aLaLigne ? Qt::AlignTop : Qt::AlignVCenter));
    return label;
}
