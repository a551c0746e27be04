#pragma once
// The desktop's own style, with the few sizes the windows' designs need and a
// focus that shows on every ground of the program.

#include <QColor>

// Must run before any window is created.
void installeStyle();

// The focus ring's colour on a ground: deep blue on the light and bright
// grounds (the dialog, the menu's red and green choices, buttons), yellow on
// the night-blue boards.
QColor couleurDeFocus(const QColor& fond);
// The contrast of two colours, 1 to 21, as accessibility guidelines measure it.
double contraste(const QColor& a, const QColor& b);
// The least contrast a text of the program has with its ground, enabled or
// not: what accessibility guidelines ask of ordinary text.
inline constexpr double contrasteMinimal = 4.5;
// A text's colour while its control is disabled: faded halfway into its
// ground, then lightened (on a dark ground) or darkened (on a light one) as
// far as it must to read at contrasteMinimal, so that a step not on offer
// shows as such and can still be read.
QColor couleurEteinte(const QColor& couleur, const QColor& sous);
