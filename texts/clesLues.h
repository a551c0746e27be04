#pragma once
// Every key the program reads from the database, each with where a person
// meets it. Deck authors check their database against this list.

#include <QList>
#include <QString>

struct CleLue {
    qint32 valeur;
    int carte;   // 1..57 for a card key, 0 for a fixed key
    QString ou;  // where the text is read, in a person's words
};

// The 20 fixed keys, then the 16 keys of each of the 57 cards.
QList<CleLue> clesLues();
