#pragma once
// A card of "Les Figures de l'Oracle" as one SVG drawing of 201 x 349: the
// deck's frame in the colours of the figure's family, the figure's scene in
// its window, its number above and its name below, set in the fonts the
// program ships.

#include "deck/figures.h"

#include <QByteArray>
#include <QString>

// Checks a scene against what the deck's scenes may be: a drawing QtSvg
// reads, 180 x 250, holding shapes and gradients only (no text, no picture,
// no filter, mask, clip, pattern or style sheet, nothing outside the file),
// that draws something. Fails with a message in French.
bool verifieScene(const QByteArray& scene, QString* erreur);

// The whole card, from a scene verifieScene accepted. Fails on a colour
// family the deck does not have.
bool composeCarte(const Figure& figure, const QByteArray& scene, QByteArray& carte, QString* erreur);
