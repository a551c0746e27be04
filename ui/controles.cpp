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
template <typename Controle> Controle* nomme(Controle* controle, const char* nom, Twips place)
{
    controle->setObjectName(QLatin1String(nom));
    placeTwips(controle, place.gauche, place.haut, place.largeur, place.hauteur);
    return controle;
}
}  // namespace

QPushButton* bouton(QWidget* fenetre, const char* nom, const QString& texte, Twips place)
{
    return nomme(new CommandButton(texte, fenetre), nom, place);
}

OptionButton* option(QWidget* fenetre, const char* nom, const QString& texte, Twips place)
{
    return nomme(new OptionButton(texte, fenetre), nom, place);
}

QLineEdit* saisieTexte(QWidget* fenetre, const char* nom, Twips place)
{
    return nomme(new QLineEdit(fenetre), nom, place);
}

Groupe* groupe(QWidget* fenetre, const char* nom, const QString& titre, Twips place, const QColor& fondCadre,
               const QColor& texte)
{
    Groupe* cadre = nomme(new Groupe(titre, fenetre), nom, place);
    fond(cadre, fondCadre);
    couleurTexte(cadre, texte);
    return cadre;
}

TextBox* boiteTexte(QWidget* fenetre, const char* nom, Twips place)
{
    return nomme(new TextBox(fenetre), nom, place);
}

Picture* image(QWidget* fenetre, const char* nom, Twips place)
{
    return nomme(new Picture(fenetre), nom, place);
}

Shape* forme(QWidget* fenetre, const char* nom, Shape::Forme type, Twips place)
{
    Shape* dessin = nomme(new Shape(type, fenetre), nom, place);
    dessin->setAccessibleName(QStringLiteral("Décor"));
    return dessin;
}

QLabel* etiquette(QWidget* fenetre, const char* nom, const QString& texte, Twips place, const QColor& couleur,
                  std::optional<QColor> fondEtiquette)
{
    auto* label = nomme(new QLabel(texte, fenetre), nom, place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    couleurTexte(label, couleur);
    if (fondEtiquette)
        fond(label, *fondEtiquette);
    return label;
}
