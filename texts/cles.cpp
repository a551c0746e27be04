/*
 * Builds database keys from their parts, turns keys into numbers, and passes each request for a
 * text on to chercheTexte with the one fixed database.
 */
#include "texts/cles.h"

#include "texts/baseTextes.h"

QString cleCarte(int prefixe, const QString& code, int suffixe)
{
    return QString::number(prefixe) + code + QString::number(suffixe);
}

qint64 valeurCle(const QString& cleTexte, bool* valide)
{
    // Twelve digits always fit a qint64; the loop refuses the signs and spaces that toLongLong
    // would accept.
    bool ok = !cleTexte.isEmpty() && cleTexte.size() <= 12;
    for (QChar c : cleTexte)
        ok = ok && c >= u'0' && c <= u'9';
    const qint64 valeur = ok ? cleTexte.toLongLong(&ok) : -1;
    if (valide)
        *valide = ok;
    return ok ? valeur : -1;
}

void texteFixe(FichierRapport& rapport, const QString& cle)
{
    chercheTexte(rapport, baseVelmira, cle);
}

void texteDeCarte(FichierRapport& rapport, int prefixe, const QString& code, int suffixe)
{
    chercheTexte(rapport, baseVelmira, cleCarte(prefixe, code, suffixe));
}
