#pragma once
// The text key scheme. A card key is a prefix digit, the card's two-digit code
// and a suffix digit: prefix 1, code "05", suffix 0 give "1050".

#include <QString>

QString cleCarte(int prefixe, const QString& code, int suffixe);

// The numeric value of a key: the number its digits spell, leading zeros
// ignored ("807" and "0807" are one key). A key that is not a string of
// digits, or that no 32-bit key can equal, gives -1 with `valide` false.
qint64 valeurCle(const QString& cleTexte, bool* valide = nullptr);
