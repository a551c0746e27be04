#pragma once
// Window layouts are designed in twips (15 to a pixel at 96 dpi). These turn
// them into logical pixels; Qt's high-DPI scaling does the rest. Controls keep
// their places: no layout managers, no rearranging on resize.

#include <QWidget>
#include <vector>

constexpr int twips(int t)
{
    return (t + 7) / 15;
}

// Places a control, and keeps its place in the design under the property
// `proprieteTwips` (a QRect in twips) for a board that scales it.
void placeTwips(QWidget* controle, int gauche, int haut, int largeur, int hauteur);
inline constexpr const char* proprieteTwips = "twips";

// The designs give each window's outer size, frame included. The client area
// is that size less the frame the design was drawn with, grown if a control
// would not show whole. Call it once the controls are placed and stacked.
enum class Cadre { AvecTitre, SansTitre };
void tailleFenetreTwips(QWidget* fenetre, int largeur, int hauteur, Cadre cadre);

// Stacks sibling controls from front to back as listed. Buttons, options,
// text boxes and frames always stay in front of pictures, shapes and labels.
void empile(std::vector<QWidget*> devantDerriere);

// The scale a control's window draws its design at: 1, unless the window is a
// board drawn to fill the screen (which keeps it in the property
// `proprieteEchelle`). Lines and marks drawn in pixels follow it.
double echelleDe(const QWidget* controle);
inline constexpr const char* proprieteEchelle = "echelle";

// Background colour painted behind a control or window.
void fond(QWidget* controle, const QColor& couleur);
void couleurTexte(QWidget* controle, const QColor& couleur);
