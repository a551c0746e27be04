#pragma once
// What the three spread windows share: a maximised borderless window with no
// task-bar entry, laid out in twips from its top-left corner; card pictures
// that show their card enlarged when clicked. However it is closed, it says
// so; the menu comes back on that word.

#include <QWidget>
#include <functional>

#include "ui/controles.h"

class Picture;
class TextBox;

class FenetreTirage : public QWidget {
    Q_OBJECT
signals:
    // The window is closing, by its end button or the window manager.
    void fermee();

protected:
    FenetreTirage(const char* nom, const QString& legende, const QColor& couleurFond);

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
};

// Writes the text of a card key, prefix, code of the card at `position` and
// suffix, into the open report. A position that is no card writes nothing.
void texteDeLame(int prefixe, int position, int suffixe);
