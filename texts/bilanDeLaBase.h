#pragma once
// A deck's text database judged whole, for its user: how many of its
// records are damaged and which cards' texts they touch, told in plain
// words with what to do, when the deck folder is checked.

#include <QByteArray>
#include <QSet>
#include <QString>

struct BilanDeLaBase {
    qint64 enregistrements = 0;  // whole records the file holds
    qint64 abimes = 0;           // those that are no sound record in their place (a cut last one counted)
    QSet<int> lames;             // the cards (1..57) whose texts lie in or beside damage
    bool textesFixes = false;    // and whether the introduction, help or headings do
};

// Each record looked at against the last sound one before it: a line
// number no text has, a key out of range or out of order, a line that does
// not follow its run. A record after a damaged stretch may go on a run
// whose start was lost.
BilanDeLaBase bilanDeLaBase(const QByteArray& octets);

// What the check of the deck folder says of its database: empty when it is
// sound, or missing or empty (said by the check itself); otherwise that it
// is damaged, how much of it and of the deck, and what to do, with
// « velmira-db verifie » for the detail.
QString verdictDeLaBase(const QString& dossier);
