#pragma once
// A control's place in a window's design: left, top, width and height in
// twips (15 to a pixel at 96 dpi), as the layout tables give them.

struct Twips {
    int gauche, haut, largeur, hauteur;
};
