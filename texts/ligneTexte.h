#pragma once
// One record of the text database "velmira1.dir": 87 bytes, no header, no
// separator. Little-endian 32-bit key, little-endian float line number within
// the key's run, then 79 bytes of Windows-1252 text padded with spaces.

#include <QByteArray>
#include <QtGlobal>

constexpr qint64 tailleLigne = 87;
constexpr int tailleTexte = 79;

// A record that begins with "µ" (in Windows-1252) starts a new paragraph; one
// that begins with a space starts a new line.
constexpr char marqueParagraphe = char(0xB5);

struct ligneTexte {
    qint32 cle = 0;
    float numLigne = 0;
    QByteArray texte;  // exactly tailleTexte bytes once read or padded
};

// A line number a record can hold: a whole number from 1, below a million
// (no text runs anywhere near that long).
bool numeroDeLignePossible(float numLigne);

// Decodes the record that starts at `octets` (tailleLigne bytes).
ligneTexte lisLigneTexte(const char* octets);

// Appends the record to `sortie`, padding or cutting its text to 79 bytes.
void ajouteLigneTexte(QByteArray& sortie, const ligneTexte& ligne);
