#pragma once
// Factories for the controls of the windows' designs: each control is a
// named child of its window, placed in twips.

#include <QColor>
#include <QString>
#include <optional>

#include "ui/Shape.h"
#include "ui/Twips.h"

class Groupe;
class OptionButton;
class Picture;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TextBox;

// How a control looks, as the "Appearance" column of a layout table says it;
// what is left out keeps the default. Written with the fields' names, a
// control's line reads like its row: {.fond = rouge, .texte = jaune}.
struct Apparence {
    std::optional<QColor> fond = {};         // background; a label without one is transparent
    std::optional<QColor> texte = {};        // text colour
    Qt::Alignment alignement = {};           // a label's text, left unless told
    bool aLaLigne = false;                   // a label's text wraps over several lines
    std::optional<QColor> bordure = {};      // a shape's border...
    int epaisseur = 1;                       // ...and its width in pixels
    std::optional<QColor> remplissage = {};  // a shape's fill
};

QPushButton* bouton(QWidget* fenetre, const char* nom, const QString& texte, Twips place);
OptionButton* option(QWidget* fenetre, const char* nom, const QString& texte, Twips place,
                     const Apparence& apparence = {});
QLineEdit* saisieTexte(QWidget* fenetre, const char* nom, Twips place, const Apparence& apparence = {});
TextBox* boiteTexte(QWidget* fenetre, const char* nom, Twips place, const Apparence& apparence = {});
Picture* image(QWidget* fenetre, const char* nom, Twips place);
Shape* forme(QWidget* fenetre, const char* nom, Shape::Forme type, Twips place, const Apparence& apparence = {});
// A frame grouping controls, on its own background, its title in its text colour.
Groupe* groupe(QWidget* fenetre, const char* nom, const QString& titre, Twips place, const Apparence& apparence = {});

// A label, left aligned unless its appearance says otherwise. A line stands in
// the middle of the label's height, as the design's taller bitmap font filled
// it (its accents were inside the line; the stand-in's reach above it); text
// that wraps starts at the top.
QLabel* etiquette(QWidget* fenetre, const char* nom, const QString& texte, Twips place,
                  const Apparence& apparence = {});
