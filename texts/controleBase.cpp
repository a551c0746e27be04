#include "texts/controleBase.h"

#include "deck/fichierOrdinaire.h"
#include "texts/ligneTexte.h"

#include <QByteArray>

namespace {

constexpr qint64 enEntierJusqua = 4096;  // records: a small file is looked at whole
constexpr qint64 echantillons = 256;     // pairs looked at in a larger one

// The fault of record `rang` (from 1), given the record before it, if any.
QString defautDe(const ligneTexte& ligne, const ligneTexte* precedente, qint64 rang)
{
    if (!numeroDeLignePossible(ligne.numLigne))
        return QStringLiteral("l'enregistrement %1 porte un numéro de ligne impossible").arg(rang);
    if (!precedente)
        return ligne.numLigne == 1.0f || rang > 1
                   ? QString()
                   : QStringLiteral("le premier enregistrement ne commence pas un texte");
    if (ligne.cle < precedente->cle)
        return QStringLiteral("les clés ne sont pas en ordre à l'enregistrement %1").arg(rang);
    const float attendu = ligne.cle == precedente->cle ? precedente->numLigne + 1 : 1.0f;
    if (ligne.numLigne != attendu)
        return QStringLiteral("les lignes se suivent mal à l'enregistrement %1").arg(rang);
    return {};
}

// Records `premier`..`premier + nombre - 1`, each checked against the one before.
QString defautDesEnregistrements(int fichier, qint64 premier, qint64 nombre, ligneTexte* derniere)
{
    QByteArray octets(nombre * tailleLigne, Qt::Uninitialized);
    if (lisA(fichier, (premier - 1) * tailleLigne, octets.data(), octets.size()) != octets.size())
        return {};
    ligneTexte precedente;
    for (qint64 i = 0; i < nombre; ++i) {
        const ligneTexte ligne = lisLigneTexte(octets.constData() + i * tailleLigne);
        const QString defaut = defautDe(ligne, i ? &precedente : nullptr, premier + i);
        if (!defaut.isEmpty())
            return defaut;
        precedente = ligne;
    }
    if (derniere)
        *derniere = precedente;
    return {};
}

QString examine(int fichier, qint64 n)
{
    if (n <= enEntierJusqua)
        return defautDesEnregistrements(fichier, 1, n, nullptr);
    ligneTexte precedente;
    for (qint64 k = 0; k < echantillons; ++k) {
        const qint64 rang = 1 + k * (n - 2) / (echantillons - 1);
        ligneTexte derniere;
        QString defaut = defautDesEnregistrements(fichier, rang, 2, &derniere);
        if (defaut.isEmpty() && k > 0 && derniere.cle < precedente.cle)
            defaut = QStringLiteral("les clés ne sont pas en ordre vers l'enregistrement %1").arg(rang);
        if (!defaut.isEmpty())
            return defaut;
        precedente = derniere;
    }
    return {};
}

}  // namespace

QString defautDeBase(int fichier, const struct stat& etat)
{
    static IdentiteDeFichier dejaVue{};
    const IdentiteDeFichier identite = identiteDe(etat);
    if (identite == dejaVue)
        return {};
    dejaVue = identite;
    // A last record cut short loses its key's last words without a trace:
    // damage like any other the structure shows.
    if (const qint64 reste = etat.st_size % tailleLigne; reste != 0 && etat.st_size >= tailleLigne)
        return QStringLiteral("le dernier enregistrement est tronqué (%1 octets sur %2)").arg(reste).arg(tailleLigne);
    return examine(fichier, etat.st_size / tailleLigne);
}
