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

QPushButton* bouton(QWidget* fenetre, const char* nom, const QString& texte, Twips place);
OptionButton* option(QWidget* fenetre, const char* nom, const QString& texte, Twips place);
QLineEdit* saisieTexte(QWidget* fenetre, const char* nom, Twips place);
TextBox* boiteTexte(QWidget* fenetre, const char* nom, Twips place);
Picture* image(QWidget* fenetre, const char* nom, Twips place);
Shape* forme(QWidget* fenetre, const char* nom, Shape::Forme type, Twips place);
// A frame grouping controls, on its own background, its title in `texte`.
Groupe* groupe(QWidget* fenetre, const char* nom, const QString& titre, Twips place, const QColor& fondCadre,
               const QColor& texte);

// A label; with no background colour it is transparent.
QLabel* etiquette(QWidget* fenetre, const char* nom, const QString& texte, Twips place, const QColor& couleur,
                  std::optional<QColor> fondEtiquette);
