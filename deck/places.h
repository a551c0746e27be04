#pragma once
// The names of a spread's places, as its window and the draw-mode dialog
// show them: the place that typed entry `numero` (1..14) fills in spread
// `type`; empty where the spread has no such entry.

#include <QString>

QString nomDeLaPlace(short type, int numero);
