/*
 * Maps a spread and an entry number to a French label. Each spread checks its own range, and a
 * number outside it, like an unknown spread, falls through to the empty string at the end.
 */
#include "deck/places.h"

#include "deck/tirage.h"

QString nomDeLaPlace(short type, int numero)
{
    switch (type) {
    case tirageTriangle:
        if (numero >= 1 && numero <= 4)
            return numero == 1 ? QStringLiteral("1ère Lame") : QStringLiteral("%1ème Lame").arg(numero);
        break;
    case tirageCroix: {
        static const QString noms[] = {QStringLiteral("Lame de gauche"),   QStringLiteral("Lame de droite"),
                                       QStringLiteral("Lame du haut"),     QStringLiteral("Lame du bas"),
                                       QStringLiteral("Lame du centre"),   QStringLiteral("Premier complément"),
                                       QStringLiteral("Second complément")};
        // The check also guards the table, which is indexed from 0.
        if (numero >= 1 && numero <= 7)
            return noms[numero - 1];
        break;
    }
    case tirageVelmira:
        // Entries run band by band, three cards each: entry 6 gives 5 / 3 + 1 = 2 and 5 % 3 + 1 =
        // 3, so "Bande 2, lame 3".
        if (numero >= 1 && numero <= 9)
            return QStringLiteral("Bande %1, lame %2").arg((numero - 1) / 3 + 1).arg((numero - 1) % 3 + 1);
        if (numero >= 10 && numero <= 12)
            return QStringLiteral("Résultat %1").arg(numero - 9);
        if (numero == 13)
            return QStringLiteral("Ultime précision");
        if (numero == 14)
            return QStringLiteral("La Coupe");
        break;
    }
    return {};
}
