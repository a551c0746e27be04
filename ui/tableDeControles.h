#pragma once
// A window's design as a table: one row a control, its kind, its design
// name, its caption, its place in twips and its look, as the design lists
// them. One function makes the rows; the window then takes the controls it
// keeps by their names.

#include "ui/controles.h"

#include <QWidget>
#include <span>
#include <vector>

struct Controle {
    enum Genre { Bouton, Option, Etiquette, Cadre, Saisie, Forme };
    Genre genre;
    const char* nom;
    const char* texte;  // UTF-8; none for a box or a shape
    Twips place;
    Apparence apparence = {};
    Shape::Forme forme = Shape::Rectangle;  // for a shape
};

// Makes the controls of `table` on `fenetre`, in its order, and gives them
// back in that order.
std::vector<QWidget*> creeControles(QWidget* fenetre, std::span<const Controle> table);

// The control of this design name among the children of `fenetre`.
template <typename T> T* controleNomme(const QWidget* fenetre, const char* nom)
{
    return fenetre->findChild<T*>(QLatin1String(nom), Qt::FindDirectChildrenOnly);
}
