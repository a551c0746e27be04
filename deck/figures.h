#pragma once
// The names of a deck's figures. A deck folder may hold a list of them,
// "figures.txt": one line per card, tab-separated, the card's number first and
// its name second ("07<TAB>La Clé"), further columns (theme, colour family)
// for the deck's own tools; "#" starts a comment line. Where a deck
// has the list, a card is named as a person reads it: "La Clé (07)".

#include "deck/fichierOrdinaire.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The names list's file, in the deck folder.
inline const QString fichierDesFigures = QStringLiteral("figures.txt");

struct Figure {
    int numero = 0;
    QString nom;
    QString theme;
    QString famille;
};

// Reads a names list. Fails, naming the line, on a line that is not
// "NN<TAB>name…", a number outside 1..57, a number given twice, bytes that
// are no UTF-8 text, or a control character (an escape, a carriage return
// inside the line, a NUL, a direction override…) that would travel into
// saved readings and screen readers.
bool lisFigures(const QByteArray& contenu, QList<Figure>& figures, QString* erreur);

// The cards a names list leaves without a name, as the user is told:
// "la lame 31 n'a pas de nom", "les lames 03, 10 à 12 et 31 à 57 n'ont pas de
// nom"; empty for a list that names every card.
QString lamesSansNom(const QList<Figure>& figures);

// The largest names list read: 57 lines take a few kilobytes.
constexpr qint64 plusGrandeListe = 64 * 1024;

// The names list of the deck in `dossier`, read as the program reads it.
// `defaut` says why it cannot serve (the file's state when it could not be
// read, "ligne 3 : …" when it was), empty when it can; `presente` whether
// there is anything under its name at all.
struct ListeDesFigures {
    bool presente = false;
    EtatDeFichier etat = EtatDeFichier::Absent;
    QString defaut;
    QList<Figure> figures;
};
ListeDesFigures lisListeDesFigures(const QString& dossier);

// Takes the names of the deck in the current folder, if it has a readable
// list; otherwise forgets any names taken before. Called each time the
// program enters a deck folder.
void lisNomsDuJeu();

// The name the deck in use gives a card ("La Clé"), empty where it has none.
QString nomDeFigure(int carte);

// How a card is named to the user: "La Clé (07)" where the deck in use has
// a name for it, "lame 07" otherwise.
QString nomDeLame(const QString& code);

// The card a user asks for, by its number ("7", "07", or "La Clé (07)") or
// by a part of its name in the deck in use, case and accents aside ("cle");
// 0 for none.
int lameDemandee(const QString& saisie);

// A card in a reading's list: "La Clé (07)" where the deck in use has a
// name for it, its number alone ("7") otherwise.
QString carteNommee(int carte);
