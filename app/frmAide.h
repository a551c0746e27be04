#pragma once
// The text viewer: the introduction and the help, read-only.

#include <QWidget>

class TextBox;

class frmAide : public QWidget {
    Q_OBJECT
public:
    frmAide();

    // Narrower than designed, where the screen has no room for its width:
    // the text wraps to it.
    void ajusteLargeur(int largeur);

    TextBox* texte;  // Text1
};
