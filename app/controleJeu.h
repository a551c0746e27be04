#pragma once
// A look at the deck folder as the program starts (and when the user picks
// another): the database and every card picture, so that a user whose files
// are missing or damaged hears it all at once, with what to do, rather than
// meet empty texts and placeholders one reading at a time.

#include <QString>
#include <QStringList>

class QWidget;

// What is wrong with the database of `dossier`, as a French phrase, or an
// empty string: missing, unreadable, or holding no whole record.
QString defautDeLaBase(const QString& dossier);

// Every fault of the deck in `dossier`, one French line each: the database,
// then the pictures (missing, unreadable, not a GIF, truncated), neighbours
// with the same fault on one line, then the cards' vector drawings that are
// there but refused (their cards are drawn from the GIFs). Empty for a whole
// deck.
QStringList defautsDuJeu(const QString& dossier);

// What the deck folder must hold and how to choose another, for the user.
QString ceQueDoitContenirLeJeu();

// Checks the current deck folder; if anything is wrong, one message says all
// of it and offers "Choisir un dossier…", "Utiliser le jeu de l'Oracle"
// and "Continuer", until the user continues or picks a whole deck.
void verifieLeJeu(QWidget* parent);

// The folder dialog; a folder chosen becomes the deck folder, remembered,
// and is checked in turn. False if the user cancelled.
bool choisitUnDossier(QWidget* parent);
