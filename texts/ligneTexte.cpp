/*
 * Converts records between their 87 bytes on disk and ligneTexte, independently of the machine's
 * byte order, and tells which line numbers are plausible.
 */
#include "texts/ligneTexte.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

bool numeroDeLignePossible(float numLigne)
{
    // NaN fails the first comparison; below a million, a float holds whole numbers exactly.
    return numLigne >= 1.0f && numLigne < 1e6f && numLigne == std::floor(numLigne);
}

ligneTexte lisLigneTexte(const char* octets)
{
    ligneTexte ligne;
    ligne.cle = qFromLittleEndian<qint32>(octets);
    const quint32 bits = qFromLittleEndian<quint32>(octets + 4);
    std::memcpy(&ligne.numLigne, &bits, sizeof bits);
    ligne.texte = QByteArray(octets + 8, tailleTexte);
    return ligne;
}

void ajouteLigneTexte(QByteArray& sortie, const ligneTexte& ligne)
{
    char octets[tailleLigne];
    qToLittleEndian<qint32>(ligne.cle, octets);
    quint32 bits;
    std::memcpy(&bits, &ligne.numLigne, sizeof bits);
    qToLittleEndian<quint32>(bits, octets + 4);
    // Padding comes first, then the text over it: 5 bytes of text leave 74 spaces, and bytes past
    // 79 are dropped.
    std::memset(octets + 8, ' ', tailleTexte);
    std::memcpy(octets + 8, ligne.texte.constData(), qMin<qsizetype>(ligne.texte.size(), tailleTexte));
    sortie.append(octets, tailleLigne);
}
