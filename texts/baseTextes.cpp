#include "texts/baseTextes.h"

#include "texts/avis.h"
#include "texts/cles.h"
#include "texts/controleBase.h"
#include "texts/fichierOrdinaire.h"
#include "texts/ligneTexte.h"
#include "texts/rapport.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QScopeGuard>
#include <QStringDecoder>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace {

constexpr qint64 plusGrandeLecture = 256;  // records
// No text of the oracle runs to more than a few hundred records. A longer run
// is a damaged file (a zero-filled stretch reads as one endless key 0), and
// following it would write hundreds of megabytes into a report.
constexpr qint64 plusLongueSuite = 10000;  // records

// First record of the run, from the line number of the record the search
// landed on. A damaged line number (NaN, below 1, fractional, beyond the start
// of the file) still gives a start within 1..mid.
qint64 debutDeSuite(qint64 mid, float numLigne)
{
    if (!(numLigne >= 1.0f))
        return mid;
    const double recul = std::floor(double(numLigne)) - 1.0;
    return recul >= double(mid - 1) ? 1 : mid - qint64(recul);
}

void imprimeEnregistrement(FichierRapport& rapport, QByteArray texte)
{
    // Control characters (a NUL, a stray CR or LF, and the bytes that
    // Windows-1252 leaves undefined) belong in no record: read as blanks, a
    // damaged record cannot break the lines of a report.
    for (char& c : texte)
        if (const uchar o = uchar(c);
            o < 0x20 || o == 0x7F || o == 0x81 || o == 0x8D || o == 0x8F || o == 0x90 || o == 0x9D)
            c = ' ';
    if (texte.startsWith(' ')) {
        rapport.sautLigne();
    } else if (texte.startsWith(marqueParagraphe)) {
        rapport.sautLigne();
        rapport.sautLigne();
        texte.remove(0, 1);
    }
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && texte[debut] == ' ')
        ++debut;
    while (fin > debut && texte[fin - 1] == ' ')
        --fin;
    static QStringDecoder depuisCp1252("windows-1252");
    rapport.ecrireTexte(depuisCp1252.decode(QByteArrayView(texte).sliced(debut, fin - debut)));
    if (rapport.unEnregistrementParLigne())
        rapport.sautLigne();
    else
        rapport.ecrireTexte(QStringLiteral(" "));
}

void signaleBaseEndommagee(const QString& nomFichier, const QString& defaut)
{
    avertis(QStringLiteral("base endommagée"),
            QStringLiteral("Le fichier de textes « %1 » paraît endommagé dans le dossier « %2 », ou ce n'est "
                           "pas une base de textes de l'Oracle : %3.\nDes textes peuvent manquer.")
                .arg(nomFichier, QDir::toNativeSeparators(QDir::currentPath()), defaut));
}

void signaleBaseIllisible(const QString& nomFichier, const QString& probleme)
{
    const QString dossier = QDir::toNativeSeparators(QDir::currentPath());
    avertis(QStringLiteral("base"), QStringLiteral("Le fichier de textes « %1 » %2 dans le dossier « %3 ».\n"
                                                   "Les textes de l'Oracle ne pourront pas être affichés.")
                                        .arg(nomFichier, probleme, dossier));
}

// A record the search can trust to point the way: a possible line number,
// and a key in order with its neighbours' (those given). A key damaged where
// the search probes would otherwise send it the wrong way, and lose half the
// texts.
bool saine(const ligneTexte& ligne, const ligneTexte* avant, const ligneTexte* apres)
{
    return ligne.numLigne >= 1.0f && ligne.numLigne < 1e6f && ligne.numLigne == std::floor(ligne.numLigne) &&
           (!avant || avant->cle <= ligne.cle) && (!apres || ligne.cle <= apres->cle);
}

// The record of lo..hi nearest to `mid` that holds `cle` or is sound, and
// its rank; rank 0 when none was found. Each try reads the record with its neighbours in one read:
// a sound file costs one read a probe, as a bare binary search does, and a
// damaged record costs a few wider reads around it.
template <class Lecture>
qint64 sondeSaine(const Lecture& lis, qint64 n, qint64 cle, qint64 lo, qint64 hi, qint64 mid, ligneTexte& trouvee)
{
    for (qint64 rayon = 1;; rayon *= 2) {
        const qint64 premier = qMax<qint64>(1, mid - rayon), dernier = qMin(n, mid + rayon);
        QByteArray octets((dernier - premier + 1) * tailleLigne, Qt::Uninitialized);
        if (lis((premier - 1) * tailleLigne, octets.data(), octets.size()) != octets.size())
            return 0;
        QList<ligneTexte> lignes;
        for (qint64 r = premier; r <= dernier; ++r)
            lignes.append(lisLigneTexte(octets.constData() + (r - premier) * tailleLigne));
        // Nearest first, the later one first at equal distance.
        for (qint64 ecart = 0; ecart <= rayon; ++ecart)
            for (const qint64 r : {mid + ecart, mid - ecart}) {
                if (r < qMax(lo, premier) || r > qMin(hi, dernier))
                    continue;
                const qsizetype i = r - premier;
                if (lignes[i].cle == cle || saine(lignes[i], i > 0 ? &lignes[i - 1] : nullptr,
                                                  i + 1 < lignes.size() ? &lignes[i + 1] : nullptr)) {
                    trouvee = lignes[i];
                    return r;
                }
            }
        if (premier <= lo && dernier >= hi)
            return 0;  // nothing sound left where the key could be
    }
}

// The binary search and the run, on any source of bytes: `lis(position,
// octets, taille)` returns how many bytes it read there.
template <class Lecture> void ecritCleDans(FichierRapport& rapport, const Lecture& lis, qint64 tailleBase, qint64 cle)
{
    const qint64 n = tailleBase / tailleLigne;
    qint64 lo = 1, hi = n, debut = 0, arrivee = 0;
    ligneTexte ligne;
    while (lo <= hi) {
        const qint64 mid = sondeSaine(lis, n, cle, lo, hi, (lo + hi) / 2, ligne);
        if (mid == 0)
            return;
        if (ligne.cle < cle) {
            lo = mid + 1;
        } else if (ligne.cle > cle) {
            hi = mid - 1;
        } else {
            arrivee = mid;
            debut = debutDeSuite(mid, ligne.numLigne);
            break;
        }
    }
    if (debut == 0)
        return;

    // The run reaches at least the record the search landed on: the first
    // read takes it and one record more, to see whether the run goes on;
    // further reads double, so a long text takes a few reads, a short one
    // hardly more records than it has.
    qint64 bloc = arrivee - debut + 2;
    QByteArray octets;
    for (qint64 r = debut; r <= n; bloc = qMin(bloc * 2, plusGrandeLecture)) {
        const qint64 nombre = qMin(bloc, n - r + 1);
        octets.resize(nombre * tailleLigne);
        const qint64 lus = qMax<qint64>(0, lis((r - 1) * tailleLigne, octets.data(), octets.size())) / tailleLigne;
        for (qint64 i = 0; i < lus; ++i, ++r) {
            ligne = lisLigneTexte(octets.constData() + i * tailleLigne);
            if (ligne.cle != cle)
                return;
            if (r - debut == plusLongueSuite) {
                signaleBaseEndommagee(fichierBaseVelmira,
                                      QStringLiteral("le texte de la clé %1 dépasse %2 lignes ; il est coupé là")
                                          .arg(cle)
                                          .arg(plusLongueSuite));
                return;
            }
            imprimeEnregistrement(rapport, ligne.texte);
        }
        if (lus < nombre)
            return;
    }
}

}  // namespace

void ecritCle(FichierRapport& rapport, QIODevice& base, qint64 cle)
{
    const auto lis = [&base](qint64 position, char* octets, qint64 taille) {
        return base.seek(position) ? base.read(octets, taille) : qint64(-1);
    };
    ecritCleDans(rapport, lis, base.size(), cle);
}

void chercheTexte(FichierRapport& rapport, const QString& base, const QString& cleTexte)
{
    QString nom = base;
    while (nom.endsWith(u' '))
        nom.chop(1);
    nom += QStringLiteral(".dir");

    bool valide = false;
    const qint64 cle = valeurCle(cleTexte, &valide);
    if (!valide)
        return;

    // Straight system calls: one open, one fstat, one positioned read per
    // probe, one close; a lookup pays for nothing more.
    struct stat etat { };
    const int fichier = ouvreFichierOrdinaire(QFile::encodeName(nom), etat);
    if (fichier < 0) {
        signaleBaseIllisible(nom, errno == ENOENT ? QStringLiteral("est introuvable")
                                                  : QStringLiteral("ne peut pas être lu"));
        return;
    }
    const auto ferme = qScopeGuard([fichier] { ::close(fichier); });
    if (etat.st_size < tailleLigne) {
        signaleBaseIllisible(nom, QStringLiteral("ne contient aucun texte"));
        return;
    }
    if (const QString defaut = defautDeBase(fichier, etat); !defaut.isEmpty())
        signaleBaseEndommagee(nom, defaut);
    const auto lis = [fichier](qint64 position, char* octets, qint64 taille) {
        return lisA(fichier, position, octets, taille);
    };
    ecritCleDans(rapport, lis, etat.st_size, cle);
}
