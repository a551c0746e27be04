#pragma once
// The text viewer: the introduction and the help, read-only.

#include <QWidget>

class TextBox;

class frmAide : public QWidget {
    Q_OBJECT
public:
    frmAide();

    TextBox* texte;  // Text1
};
