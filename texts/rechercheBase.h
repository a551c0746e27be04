#pragma once
// Finding a key in the text database by binary search, whatever its records
// hold. A record the search cannot trust (an impossible line number, a key
// out of order with its neighbours) is stepped over to the nearest sound
// records on either side of it within the range still searched, and what is
// judged is remembered: a file of 870 MB of zeros before its texts costs a
// few dozen reads for the first key, and the next ones hardly any.
//
// The bound, for N records: at most ceil(log2(N + 1)) probes, one read of
// three records each; a probe on an unsound record costs at most
// 5 + 4 x ceil(log2 N) reads more (five windows widening to 32 records on
// either side of it, then, for a side still unsound, a gallop and a
// bisection towards the end of the range), none for records already judged.

#include "texts/ligneTexte.h"

#include <QHash>
#include <functional>

// Reads `taille` bytes at `position`; how many it read.
using LectureDeBase = std::function<qint64(qint64 position, char* octets, qint64 taille)>;

// What lookups learnt of a database's records (each one's key, line number
// and soundness), so that later lookups on the same file read again none of
// the records already judged. Holds a bounded number of them.
class MemoireDeBase {
public:
    struct Jugement {
        qint32 cle = 0;
        float numLigne = 0;
        bool saine = false;
    };
    const Jugement* jugement(qint64 rang) const;
    // Before `nombre` records are judged: a memory that would grow past its
    // bound forgets everything first.
    void faisPlace(qsizetype nombre);
    void retiens(qint64 rang, const Jugement& jugement);

private:
    QHash<qint64, Jugement> jugements;
};

// Where the search landed on the key and where its run starts (by the line
// number found there); both 0 when the file does not hold the key where a
// search can find it.
struct Arrivee {
    qint64 rang = 0;
    qint64 debut = 0;
};
Arrivee trouveCle(const LectureDeBase& lis, qint64 n, qint64 cle, MemoireDeBase& memoire);
