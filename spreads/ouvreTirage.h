#pragma once
// Loads the spread window of a spread (1 triangle, 2 cross, 3 Velmira); its
// load reads the mode and entries and shows it.
void ouvreTirage(short type);
