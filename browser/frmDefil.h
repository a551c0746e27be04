#pragma once
// The card browser: the 57 cards in card order, each with its picture and
// its general meaning, paged with "Suivante" and "Précédente".

#include <QWidget>
#include <memory>

class Picture;
class QLineEdit;
class QPushButton;
class TextBox;
struct Seance;

class frmDefil : public QWidget {
    Q_OBJECT
public:
    // Lays the deck of `seance` in card order: the draw mode becomes manual.
    explicit frmDefil(std::shared_ptr<Seance> seance);

signals:
    // "Fin" or the window's own close box: the browser is closing.
    void fermee();

public:
    Picture* lame;                  // Image1
    Picture* licorne;               // Image2
    TextBox* sens;                  // Text1
    QPushButton* boutonSuivante;    // Command1
    QPushButton* boutonFin;         // Command2
    QPushButton* boutonPrecedente;  // Command3
    QLineEdit* allerA;              // a card by its number or name

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    void afficheSens();
    void montreLameCourante();
    void creeAllerA();
    void vaALaLameDemandee();

    std::shared_ptr<Seance> seance;
    int lameCourante = 1;
};
