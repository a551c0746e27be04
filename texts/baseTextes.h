#pragma once
// The text database: records of 87 bytes sorted by key, looked up by binary
// search straight in the file. The file is opened and closed by every lookup;
// nothing is loaded or cached.

#include <QIODevice>
#include <QString>

class MemoireDeBase;
class FichierRapport;

// Finds `cleTexte` in "<base>.dir" (trailing spaces of base removed) in the
// current directory and writes its records into `rapport`: one record a line
// for the introduction and the help, running text for every other report.
void chercheTexte(FichierRapport& rapport, const QString& base, const QString& cleTexte);

// The lookup itself, on an open database device. Never reads outside records
// 1..N, whatever the records hold; what it learns of the records is kept in
// `memoire`, where one is given, for the next lookups on the same device.
void ecritCle(FichierRapport& rapport, QIODevice& base, qint64 cle, MemoireDeBase* memoire = nullptr);
