#pragma once
// What the three spread windows share: a maximised borderless window with no
// task-bar entry, its design drawn as a board filling the screen; card
// pictures that show their card enlarged when clicked. However it is closed,
// it says so; the menu comes back on that word.

#include "journal/lecture.h"
#include "tirages/seance.h"
#include "tirages/tirage.h"
#include "ui/controles.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class Picture;
class Planche;
class QPushButton;
class TextBox;

class FenetreTirage : public QWidget {
    Q_OBJECT
public:
    // Where the board is drawn in the window (its scale: echelleDe(this)).
    QRect zoneDuDessin() const;

    // The reading on the board now: the card at each place, the report as
    // shown, where each card lies on the board.
    Lecture lecture() const;

    // What every spread has: its end button, its OK button and the box of
    // its answer, made by each spread in its own place on its board.
    QPushButton* boutonFin = nullptr;
    QPushButton* boutonOK = nullptr;
    TextBox* reponse = nullptr;

signals:
    // The window is closing, by its end button or the window manager.
    void fermee();

protected:
    // `tirage`: the spread the window lays out; `seance`: the reading in
    // progress it reads and deals; `dessin`: the design's size in twips.
    FenetreTirage(const Tirage& tirage, std::shared_ptr<Seance> seance, const char* nom, const QString& legende,
                  const QColor& couleurFond, QSize dessin);

    // The deck position of the card at a place of the spread (its entry
    // number, 1..14) in the reading on the board; 0 for no card.
    virtual int positionALaPlace(int place) const = 0;

    // Stacks the controls from front to back as listed and lays the board
    // out at the scale of the screen: the last step of building the window,
    // before any card is shown, so that cards are decoded at their drawn size.
    void dispose(std::vector<QWidget*> devantDerriere);

    // The card picture for a place of the spread (its entry number),
    // stretched to its box, with a thin border; a click shows its card in the
    // card window.
    Picture* controleDeLame(const char* nom, Twips dessin, int place);
    // Any other picture that shows the card of a place.
    void retiensLaPlace(int place, Picture* image);
    // The program's logo, stretched to its box.
    Picture* logo(const char* nom, Twips place, bool bordure);
    // The box that shows the spread's report; it offers to save, keep or
    // print the reading.
    TextBox* boiteRapport(const char* nom, Twips place, const Apparence& apparence);
    // Shows the card at a deck position of the reading's deck.
    void montreLame(Picture* image, int position);
    // Opens the spread's report, has `ecrit` write it, and shows it in the box.
    void ecritRapport(const std::function<void(FichierRapport&)>& ecrit);

    // Shows the window maximised. The last step of every load.
    void affiche();

    void closeEvent(QCloseEvent* evenement) override;

    const Tirage& tirage;
    // The reading, shared with the menu, which keeps it when this window closes.
    Seance& seance;

private:
    std::shared_ptr<Seance> partage;
    Planche* planche;
    std::map<int, Picture*> images;  // by place
};
