#pragma once
// The draw-mode dialog: the program draws the cards, or the user types the
// numbers of cards drawn from a physical deck. It is the only road from the
// menu to a spread window.

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class OptionButton;
class QLabel;
class QLineEdit;
class QPushButton;

#include "tirages/tirage.h"

class FenetreTirage;
struct Presentation;
struct Seance;

class frmWait : public QWidget {
    Q_OBJECT
public:
    // For the spread `presentation`, chosen in `seance`, whose mode and
    // entries it sets.
    frmWait(std::shared_ptr<Seance> seance, const Presentation& presentation);

signals:
    // The reading's window is open; the dialog closes next.
    void tirageOuvert(FenetreTirage* fenetre);
    // Closed with no reading started (Escape, the window manager).
    void abandonne();

public:
    OptionButton* choixManuel;                          // Option1, "Tirage Manuel"
    OptionButton* choixAutomatique;                     // Option2, "Tirage automatique"
    QPushButton* boutonOK;                              // Command1, "OK"
    std::array<QLineEdit*, nombreDeCases + 1> cases{};  // txtLame1..14, boxes 1..14
    // The short name of each box's place, above it on the plan of the board.
    std::array<QLabel*, nombreDeCases + 1> legendes{};  // lblLame1..14
    QLabel* patientez;                                  // Label1
    QLabel* consigne;                                   // Label2
    QLabel* erreur;                                     // Label3
    QLabel* titre;                                      // Label4

protected:
    void closeEvent(QCloseEvent* evenement) override;

private:
    void construit();
    void disposeLePlan();
    void relie();
    void tirageAutomatique();
    void tirageManuel();
    void valide();
    void refuse(int i, const QString& attendu);
    void lanceTirage();

    std::shared_ptr<Seance> seance;
    const Presentation& presentation;
    bool tirageLance = false;
    std::vector<int> ordreDuPlan;  // the boxes as Tab goes: the plan read row by row
};
