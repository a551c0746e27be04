#pragma once
// What the three spread windows share: a maximised borderless window with no
// task-bar entry, its design drawn as a board filling the screen; card
// pictures that show their card enlarged when clicked. However it is closed,
// it says so; the menu comes back on that word.

#include <QWidget>
#include <functional>
#include <initializer_list>

#include "ui/controles.h"

class Picture;
class Planche;
class TextBox;

class FenetreTirage : public QWidget {
    Q_OBJECT
public:
    // Where the board is drawn in the window (its scale: echelleDe(this)).
    QRect zoneDuDessin() const;

signals:
    // The window is closing, by its end button or the window manager.
    void fermee();

protected:
    // `dessin`: the design's size in twips.
    FenetreTirage(const char* nom, const QString& legende, const QColor& couleurFond, QSize dessin);

    // Stacks the controls from front to back as listed and lays the board
    // out at the scale of the screen: the last step of building the window,
    // before any card is shown, so that cards are decoded at their drawn size.
    void dispose(std::initializer_list<QWidget*> devantDerriere);

    // A card picture for a place of the spread, stretched to its box, with a
    // thin border; a click shows the card at `position()` in the card window.
    Picture* imageDeLame(const char* nom, Twips place, const QString& lieu, std::function<int()> position);
    // The program's logo, stretched to its box.
    Picture* logo(const char* nom, Twips place, bool bordure);
    // The report box, registered for its report name.
    TextBox* boiteRapport(const char* nom, Twips place, const QString& rapport, const Apparence& apparence);

    // Shows the window maximised. The last step of every load.
    void affiche();

    void closeEvent(QCloseEvent* evenement) override;

private:
    Planche* planche;
};

// Writes the text of a card key, prefix, code of the card at `position` and
// suffix, into the open report. A position that is no card writes nothing.
void texteDeLame(int prefixe, int position, int suffixe);
