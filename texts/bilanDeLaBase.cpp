/*
 * Walks a database's bytes once, in file order, and turns the damage found into one French
 * sentence. verdictDeLaBase reads the file and passes its bytes to bilanDeLaBase, where estSaine
 * compares each record with the last sound one. When a sound record ends a damaged stretch,
 * toucheEntre marks the cards and fixed texts whose keys lie between the two sound keys; the keys
 * of damaged records are never used.
 */
#include "texts/bilanDeLaBase.h"

#include "deck/fichierOrdinaire.h"
#include "deck/jeu.h"
#include "texts/cles.h"
#include "texts/ligneTexte.h"

#include <QDir>
#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace {

// Past this, a file is no database of this program: its first part is judged.
constexpr qint64 plusGrandeBase = 64 * 1024 * 1024;
constexpr qint32 plusGrandeCle = 9999;

// The card a key belongs to, or 0 for a fixed text's key.
int lameDeLaCle(qint32 cle)
{
    // For 1050, 1050 / 10 is 105 and 105 % 100 leaves card 5. A code outside the deck, as in 1990,
    // gives 0 like a fixed key.
    const int lame = cle >= 1000 ? (cle / 10) % 100 : 0;
    return lame >= 1 && lame <= nombreDeLames ? lame : 0;
}

// Damage between two sound keys touches every key that could lie there.
void toucheEntre(BilanDeLaBase& bilan, qint32 avant, qint32 apres)
{
    // Both ends are included, since the runs on either side may have lost lines too: 1058 to 1061
    // marks cards 5 and 6.
    for (qint32 cle = std::max(avant, 0); cle <= std::min(apres, plusGrandeCle); ++cle) {
        if (const int lame = lameDeLaCle(cle))
            bilan.lames.insert(lame);
        else
            bilan.textesFixes = true;
    }
}

bool estSaine(const ligneTexte& ligne, const ligneTexte* precedente, bool apresDegat)
{
    if (!numeroDeLignePossible(ligne.numLigne) || ligne.cle < 0 || ligne.cle > plusGrandeCle)
        return false;
    if (!precedente)
        return ligne.numLigne == 1.0f;
    if (ligne.cle < precedente->cle)
        return false;
    // Within a key the line number rises by one; a new key starts again at 1. After damage the
    // number is not compared, because the lines before it may be lost, but the key must still not
    // go back.
    const float attendu = ligne.cle == precedente->cle ? precedente->numLigne + 1 : 1.0f;
    return apresDegat || ligne.numLigne == attendu;
}

// Needs at least one card, as takeLast has nothing to take from an empty list; the caller tests
// for that first.
QString lesLames(const QSet<int>& lames)
{
    QList<int> triees(lames.begin(), lames.end());
    std::ranges::sort(triees);
    QStringList codes;
    for (int lame : triees)
        codes << codeDeLame(lame);
    if (codes.size() > 12)
        return QStringLiteral("lames %1… %2").arg(codes.mid(0, 10).join(QStringLiteral(", ")), codes.constLast());
    const QString dernier = codes.takeLast();
    return codes.isEmpty() ? QStringLiteral("lame %1").arg(dernier)
                           : QStringLiteral("lames %1 et %2").arg(codes.join(QStringLiteral(", ")), dernier);
}

}  // namespace

BilanDeLaBase bilanDeLaBase(const QByteArray& octets)
{
    BilanDeLaBase bilan;
    bilan.enregistrements = octets.size() / tailleLigne;
    ligneTexte precedente;
    bool unePrecedente = false, apresDegat = false;
    for (qint64 i = 0; i < bilan.enregistrements; ++i) {
        const ligneTexte ligne = lisLigneTexte(octets.constData() + i * tailleLigne);
        if (!estSaine(ligne, unePrecedente ? &precedente : nullptr, apresDegat)) {
            // precedente stays on the last sound record, so a wrong key can neither shift the
            // damaged range nor make later good records look out of order.
            ++bilan.abimes;
            apresDegat = true;
            continue;
        }
        if (apresDegat)
            toucheEntre(bilan, unePrecedente ? precedente.cle : 0, ligne.cle);
        precedente = ligne;
        unePrecedente = true;
        apresDegat = false;
    }
    if (apresDegat)
        toucheEntre(bilan, unePrecedente ? precedente.cle : 0, plusGrandeCle);
    // 214 bytes hold two records of 87 and 40 bytes over: the remainder adds one to abimes but is
    // not in enregistrements.
    if (octets.size() % tailleLigne != 0) {
        ++bilan.abimes;
        toucheEntre(bilan, unePrecedente ? precedente.cle : 0, unePrecedente ? precedente.cle : plusGrandeCle);
    }
    return bilan;
}

QString verdictDeLaBase(const QString& dossier)
{
    const QString chemin = QDir(dossier).filePath(fichierBaseVelmira);
    const ContenuDeFichier contenu = lisFichierBorne(QFile::encodeName(chemin), plusGrandeBase);
    if (contenu.octets.size() < tailleLigne)
        return {};
    const BilanDeLaBase bilan = bilanDeLaBase(contenu.octets);
    if (bilan.abimes == 0)
        return {};
    const QLocale francais(QLocale::French, QLocale::France);
    QString touche = bilan.lames.isEmpty() ? QString()
                                           : QStringLiteral(" ; les textes de %1 lame%2 sur %3 en souffrent (%4)")
                                                 .arg(bilan.lames.size())
                                                 .arg(bilan.lames.size() > 1 ? QStringLiteral("s") : QString())
                                                 .arg(nombreDeLames)
                                                 .arg(lesLames(bilan.lames));
    if (bilan.textesFixes)
        touche += QStringLiteral(", comme des textes de l'introduction, de l'aide ou des intitulés");
    // One call fills all five places, so a percent sign inside an inserted text is not taken for a
    // place.
    return QStringLiteral("la base de textes « %1 » est abîmée : %2 de ses %3 enregistrements %5%4 ; "
                          "ces textes manqueront ou seront coupés. Remettez dans le dossier une copie saine du "
                          "fichier, ou choisissez le jeu de l'Oracle ; « velmira-db verifie » en donne le détail")
        .arg(fichierBaseVelmira, francais.toString(bilan.abimes), francais.toString(bilan.enregistrements), touche,
             bilan.abimes > 1 ? QStringLiteral("sont illisibles") : QStringLiteral("est illisible"));
}
