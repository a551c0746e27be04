#pragma once
// The written answers of the triangle and the cross, into the open report.
// Like the Velmira analysis beside them, they read only the cards they are
// given and the database, nothing of a window.

#include <array>

// The triangle: the title, then for places 1..4 of `lames` a heading and the
// card's general meaning, its meaning at that place and the rest of its
// general meaning; then the closing text.
void ecritReponseTriangle(const std::array<int, 14>& lames);

// The cross: for places 1..5 of `croix` a heading, the card's general meaning
// and its meaning at that place; then each complement present (above 0)
// with its heading; then the closing text.
void ecritReponseCroix(const std::array<int, 6>& croix, int compl1, int compl2);
