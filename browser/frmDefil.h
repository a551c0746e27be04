#pragma once
// The card browser: the 57 cards in card order, each with its picture and
// its general meaning, paged with "Suivante" and "Précédente".

#include <QWidget>

class Picture;
class QPushButton;
class TextBox;

class frmDefil : public QWidget {
    Q_OBJECT
public:
    frmDefil();

signals:
    // "Fin" or the window's own close box: the browser is closing.
    void fermee();

public:
    Picture* Image1;
    Picture* Image2;
    TextBox* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    void afficheSens();
    void montreLameCourante();

    int lameCourante = 1;
};
