#pragma once
// What the spread windows share: a maximised borderless window with no
// task-bar entry, its design drawn as a board filling the screen; card
// pictures that show their card enlarged when clicked; the report written by
// the spread's answer; and, for the boards dealt with one button, their
// sequence of Tirage, OK and Fin; the commands on the reading, as buttons
// in the board's free space. However it is closed, it says so; the menu
// comes back on that word.

#include "journal/lecture.h"
#include "tirages/seance.h"
#include "tirages/tirage.h"
#include "ui/controles.h"

#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <vector>

class Picture;
class Planche;
class QAction;
class QPushButton;
class TextBox;

// The commands on a reading, handed in by whoever opens its window, which
// knows nothing of the journal or of printing: keeping it in the journal,
// saving it, printing it, and the journal itself.
struct CommandesDeLecture {
    QAction* garder;
    QAction* enregistrer;
    QAction* imprimer;
    QAction* journal;
};

class FenetreTirage : public QWidget {
    Q_OBJECT
public:
    // Where the board is drawn in the window (its scale: echelleDe(this)).
    QRect zoneDuDessin() const;
    // The board's design, in pixels at scale 1.
    QSize tailleDuDessin() const;

    // The reading on the board now: when it was drawn, the card at each
    // place, the report as shown, where each card lies on the board, and
    // the user's question and notes on it.
    Lecture lecture() const;
    // What the user said of the reading on the board, as typed when it was
    // kept (kept for the next try when the keep was cancelled); they go
    // with its report.
    void retiensLesMots(const QString& question, const QString& notes);
    // The reading on the board comes from the journal: its date, question
    // and notes at the top of its report, the keyboard on the board, and
    // "OK" goes back to the journal in one step.
    void montreLaLectureRouverte(const Lecture& rouverte);

    // What every spread has: its end button, its OK button and the box of
    // its answer, made by each spread in its own place on its board; the
    // boards dealt with one button have their "Tirage" too.
    QPushButton* boutonFin = nullptr;
    QPushButton* boutonOK = nullptr;
    QPushButton* boutonTirage = nullptr;
    TextBox* reponse = nullptr;

    // The commands' buttons, in the board's free space: "Garder…",
    // "Enregistrer…" and "Imprimer…" while a report is on the board,
    // "Journal" always.
    void offreCommandes(const CommandesDeLecture& commandes);
    std::array<QPushButton*, 4> boutonsDesCommandes{};  // Garder, Enregistrer, Imprimer, Journal
    // « Écouter », under « Imprimer… », while a report is on the board.
    QPushButton* boutonEcouter = nullptr;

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
    // The box that shows the spread's report; Shift+F10 in it opens its
    // context menu, as the Menu key does, which many keyboards lack.
    TextBox* boiteRapport(const char* nom, Twips place, const Apparence& apparence);
    // Where the board has room for the commands' buttons: the first one's
    // place, the next two under it, the journal's a little apart below.
    void placeLesCommandes(Twips premier);
    // Shows the card at a deck position of the reading's deck.
    void montreLame(Picture* image, int position);
    // Opens the spread's report, has its answer write it from the cards at
    // their places, and shows it in the box.
    void ecritRapport();

    // The boards dealt with one button. "Fin" closes the window; "Tirage"
    // deals, writes the report and uncovers the board; "OK" clears the
    // report and covers the board for the next deal.
    void relieLesBoutons();
    // The load: the deck for the mode; in automatic mode the board covered
    // and "Tirage" offered, in manual mode the entries dealt at once.
    void commenceLePlateau();
    // The spread's own part: its deal (the cards drawn, or read from the
    // entries, and shown) and how its board is covered.
    virtual void donne() { }
    virtual void couvre(bool /*couvert*/) { }

    // Shows the window maximised. The last step of every load.
    void affiche();

    void closeEvent(QCloseEvent* evenement) override;

    const Tirage& tirage;
    // The reading, shared with the menu, which keeps it when this window closes.
    Seance& seance;

private:
    void echap();
    void tire();
    void ok();
    void montreLesCommandes();

    std::shared_ptr<Seance> partage;
    // When the reading on the board was drawn, and the user's words on it.
    QDateTime quandTire;
    QString question, notes;
    Planche* planche;
    std::map<int, Picture*> images;  // by place
    CommandesDeLecture commandes{};
};
