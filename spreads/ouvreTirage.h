#pragma once
// Loads the spread window of a spread (triangle, cross or Velmira); its load
// reads the mode and entries and shows it.

class FenetreTirage;

// The window opened, or null when no spread is chosen.
FenetreTirage* ouvreTirage(short type);
