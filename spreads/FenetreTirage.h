#pragma once
// What the three spread windows share: a maximised borderless window with no
// task-bar entry, its design drawn as a board filling the screen; card
// pictures that show their card enlarged when clicked. However it is closed,
// it says so; the menu comes back on that word.

#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>

#include "journal/lecture.h"
#include "texts/rapport.h"
#include "ui/controles.h"

class Picture;
class Planche;
class TextBox;

class FenetreTirage : public QWidget {
    Q_OBJECT
public:
    // Where the board is drawn in the window (its scale: echelleDe(this)).
    QRect zoneDuDessin() const;

    // The reading on the board now: the card at each place, the report as
    // shown, where each card lies on the board.
    Lecture lecture() const;

signals:
    // The window is closing, by its end button or the window manager.
    void fermee();

protected:
    // `type`: the spread the window lays out; `dessin`: the design's size in twips.
    FenetreTirage(short tirage, const char* nom, const QString& legende, const QColor& couleurFond, QSize dessin);

    // The deck position of the card at a place of the spread (its entry
    // number, 1..14) in the reading on the board; 0 for no card.
    virtual int positionALaPlace(int place) const = 0;

    // Stacks the controls from front to back as listed and lays the board
    // out at the scale of the screen: the last step of building the window,
    // before any card is shown, so that cards are decoded at their drawn size.
    void dispose(std::initializer_list<QWidget*> devantDerriere);

    // The card picture for a place of the spread (its entry number),
    // stretched to its box, with a thin border; a click shows its card in the
    // card window.
    Picture* controleDeLame(const char* nom, Twips dessin, int place);
    // Any other picture that shows the card of a place.
    void retiensLaPlace(int place, Picture* image);
    // The program's logo, stretched to its box.
    Picture* logo(const char* nom, Twips place, bool bordure);
    // The report box, registered for its report.
    // It offers to save, keep or print the reading.
    TextBox* boiteRapport(const char* nom, Twips place, Rapport rapport, const Apparence& apparence);

    // Shows the window maximised. The last step of every load.
    void affiche();

    void closeEvent(QCloseEvent* evenement) override;

private:
    short type;
    Planche* planche;
    std::map<int, Picture*> images;  // by place
    TextBox* rapport = nullptr;
};

// Writes the text of a card key, prefix, code of the card at `position` and
// suffix, into the open report. A position that is no card writes nothing.
void texteDeLame(int prefixe, int position, int suffixe);
