#pragma once
// What the deck's authors measure in a text, the same way in the tools and
// the tests: its words, its sentences, whether it names its card early,
// whether a sentence tells the reader what to do.

#include <QString>
#include <QStringList>

// The words of a text: what stands between spaces (the no-break space
// included) and holds a letter or a digit, so that « : » is none and
// « l'Arbre » one.
QStringList motsDuTexte(const QString& texte);

// The sentences of a text, each trimmed: they end at . ! ? or … before a
// space, and at a line's end (a heading is a sentence of its own).
QStringList phrasesDuTexte(const QString& texte);

// Whether the figure `nom` ("La Main tendue") is named within the first
// `mots` words of `texte`: its words after its article, in a row, letter
// case and an elision aside ("De l'Arbre", "La main tendue").
bool nommeTot(const QString& texte, const QString& nom, int mots);

// Whether a sentence speaks in the imperative to « vous »: its first word,
// or the first word after a comma, a verb ending in -ez or -ons ("Prenez",
// "Ne laissez", "ce soir, revenez", "N'attendez"); « vous prenez » is none,
// nor a verb after a comma that goes on from it.
bool estImperative(const QString& phrase);
