#pragma once
// The readable source of a text database, and its translation to and from
// the 87-byte records of a .dir file.
//
// The source is UTF-8. A line "[0807]" starts the text of a key (the number
// its digits spell, leading zeros ignored). Every other non-empty line is one
// record of that key, kept as written: a leading space or "µ" is the record's
// layout marker. A line longer than 79 bytes in Windows-1252 is split at
// spaces into several records. Empty lines separate; a line that is a lone
// space is an empty record. Lines starting with "#" are comments; a record
// that must start with "#", "[" or "\" is written with a "\" in front.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

using TextesParCle = QMap<qint32, QList<QByteArray>>;  // record texts, Windows-1252

// Adds the keys of one source file to `textes`. On an error returns false
// with a message naming the file and the line.
bool lisSource(const QString& nomFichier, const QByteArray& contenu, TextesParCle& textes, QString* erreur);

// The .dir file: keys ascending, line numbers 1, 2, 3... within each key.
QByteArray compileBase(const TextesParCle& textes);

// The source of a .dir file. Fails, naming the record, when the file cannot
// be written back byte for byte from a source (a short tail, keys out of
// order, line numbers out of step, padding that is not spaces...).
bool sourceDeBase(const QByteArray& base, QByteArray* source, QString* erreur);
