#pragma once
// The size of the program's text, which the user chooses: the whole program
// scaled, its windows, boards and captions together, as the desktop's
// high-DPI scaling does. Kept in the settings; it takes effect as the
// program starts.

#include <array>

inline constexpr std::array taillesDuTexte = {100, 125, 150, 200};  // in per cent

// The size chosen, one of taillesDuTexte; 100 where none was, or the
// setting holds something else.
int tailleDuTexte();
void retiensTailleDuTexte(int pourcent);

// Before the application is made: the size chosen, times any scale the
// desktop asks for already.
void appliqueTailleDuTexte();
