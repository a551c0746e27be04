#pragma once
// A reading as it is kept, saved or printed: when, which spread, how the
// cards were drawn, the card at each place, the deck folder, the report as
// shown, and the user's question and notes.

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>

struct Tirage;

struct LameDeLecture {
    int place = 0;  // the place's entry number in its spread, 1..14
    int carte = 0;  // the card lying there, 1..57
    // Where its picture lies on the spread's board, in twips (printing
    // draws the cards there); empty for a reading kept by an earlier version.
    QRect dessin;
};

struct Lecture {
    qint64 id = 0;  // its number in the journal; 0 until kept
    QDateTime quand;
    short typeTirage = 0;  // the spread's number
    short modeTirage = 0;  // a ModeTirage
    QList<LameDeLecture> lames;
    QString dossier;
    QString rapport;  // as the program wrote it, CR LF line ends included
    QString question;
    QString notes;
    // What reading it back from the journal left out, as no version of the
    // program writes it (a file edited elsewhere): cards whose number or
    // place is impossible, and whether a card's place on the board was.
    int lamesEcartees = 0;
    bool dessinEcarte = false;
};

// A card's row as the journal gives it back: values of any type and size,
// since another program may have written them; the four of its place on
// the board null for a reading kept by an earlier version.
struct RangeeDeLame {
    QVariant place, carte, gauche, haut, largeur, hauteur;
};

// The largest stretch of a board, across and down, in twips, that a card
// kept may lie within: the widest board the program lays is 12,000 twips
// across, the tallest 8,625 down, and a third more is allowed either way.
constexpr int etendueDesPlanches = 16000;

// Adds the card a row holds to `lecture`, checked against what the program
// writes: a place 1..14, a card 1..57, and a place on the board within
// etendueDesPlanches, its size not empty. An impossible card or place
// leaves the card out (counted in lamesEcartees); an impossible place on
// the board leaves only that out (told in dessinEcarte).
void ajouteLameLue(Lecture& lecture, const RangeeDeLame& rangee);

// The cards by place on one line: "5, 7, 5, 7".
QString cartesDeLecture(const Lecture& lecture);
// "14 décembre 2026 à 06:30", in local time.
QString dateDeLecture(const QDateTime& quand);

// What a saved or printed reading of spread `tirage` starts with: the date,
// the spread and the draw mode, then one line per card, "1ère Lame : 5";
// lines end in "\n".
QString enTeteDeLecture(const Lecture& lecture, const Tirage& tirage);
// A reading as a text file holds it, in UTF-8: the heading, the question
// and notes when there are any, a blank line, then the report with "\n"
// line ends.
QByteArray lectureEnUtf8(const Lecture& lecture, const Tirage& tirage);
// The same text, for a window or a file dialog.
QString lectureEnTexte(const Lecture& lecture, const Tirage& tirage);
