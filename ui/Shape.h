#pragma once
// A geometric shape drawn on its window: rectangle, rounded rectangle or
// circle (the largest circle that fits the box, centred), with a border of a
// colour and width and an optional solid fill. It takes no clicks.

#include <QColor>
#include <QWidget>
#include <optional>

class Shape : public QWidget {
public:
    enum Forme { Rectangle, RectangleArrondi, Cercle };

    Shape(Forme forme, QWidget* parent);
    void setBordure(const QColor& couleur, int largeur = 1);
    void setRemplissage(const QColor& couleur);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Forme forme;
    QColor couleurBordure = Qt::black;
    int largeurBordure = 1;
    std::optional<QColor> remplissage;
};
