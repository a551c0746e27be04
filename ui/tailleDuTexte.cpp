/*
 * Stores the text size as a percentage and, at the next start, hands it to Qt through the
 * environment.
 */
#include "ui/tailleDuTexte.h"

#include "ui/reglages.h"

#include <QByteArray>
#include <algorithm>

namespace {
const char* const cleTaille = "affichage/tailleDuTexte";
}  // namespace

int tailleDuTexte()
{
    // A missing or non-numeric setting reads as 0, which the list lacks, hence 100.
    const int lue = reglages().value(QLatin1String(cleTaille)).toInt();
    return std::find(taillesDuTexte.begin(), taillesDuTexte.end(), lue) != taillesDuTexte.end() ? lue : 100;
}

void retiensTailleDuTexte(int pourcent)
{
    reglages().setValue(QLatin1String(cleTaille), pourcent);
}

void appliqueTailleDuTexte()
{
    const int pourcent = tailleDuTexte();
    if (pourcent == 100)
        return;
    bool lu = false;
    const double bureau = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&lu);
    // A factor of 1.5 already set and 150 chosen give 2.25; an unset or unparsable one counts as
    // 1.
    const double echelle = (lu && bureau > 0 ? bureau : 1.0) * pourcent / 100.0;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(echelle));
}
