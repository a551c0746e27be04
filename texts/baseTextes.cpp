#include "texts/baseTextes.h"

#include "deck/fichierOrdinaire.h"
#include "texts/avis.h"
#include "texts/cles.h"
#include "texts/controleBase.h"
#include "texts/ligneTexte.h"
#include "texts/rapport.h"
#include "texts/rechercheBase.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <cerrno>
#include <unistd.h>

namespace {

constexpr qint64 plusGrandeLecture = 256;  // records
// No text of the oracle runs to more than a few hundred records. A longer run
// is a damaged file (a zero-filled stretch reads as one endless key 0), and
// following it would write hundreds of megabytes into a report.
constexpr qint64 plusLongueSuite = 10000;  // records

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
            QStringLiteral("Le fichier de textes « %1 » paraît endommagé dans le dossier « %2 », ou ce n'est "
                           "pas une base de textes de l'Oracle : %3.\nDes textes peuvent manquer.")
                .arg(nomFichier, QDir::toNativeSeparators(QDir::currentPath()), defaut));
}

void signaleBaseIllisible(const QString& nomFichier, const QString& probleme)
{
    const QString dossier = QDir::toNativeSeparators(QDir::currentPath());
    avertis(QStringLiteral("base"), QStringLiteral("Le fichier de textes « %1 » %2 dans le dossier « %3 ».\n"
                                                   "Les textes de l'Oracle ne pourront pas être affichés.")
                                        .arg(nomFichier, probleme, dossier));
}

// The key's run, from where the search found it: the first read takes the
// records up to the one the search landed on and one more, to see whether
// the run goes on; further reads double, so a long text takes a few reads,
// a short one hardly more records than it has.
void ecritSuite(FichierRapport& rapport, const LectureDeBase& lis, qint64 n, qint64 cle, Arrivee arrivee)
{
    qint64 bloc = arrivee.rang - arrivee.debut + 2;
    QByteArray octets;
    for (qint64 r = arrivee.debut; r <= n; bloc = qMin(bloc * 2, plusGrandeLecture)) {
        const qint64 nombre = qMin(bloc, n - r + 1);
        octets.resize(nombre * tailleLigne);
        const qint64 lus = qMax<qint64>(0, lis((r - 1) * tailleLigne, octets.data(), octets.size())) / tailleLigne;
        for (qint64 i = 0; i < lus; ++i, ++r) {
            const ligneTexte ligne = lisLigneTexte(octets.constData() + i * tailleLigne);
            if (ligne.cle != cle)
                return;
            if (r - arrivee.debut == plusLongueSuite) {
                signaleBaseEndommagee(fichierBaseVelmira,
                                      QStringLiteral("le texte de la clé %1 dépasse %2 lignes ; il est coupé là")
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

void ecritCleDans(FichierRapport& rapport, const LectureDeBase& lis, qint64 tailleBase, qint64 cle,
                  MemoireDeBase& memoire)
{
    const qint64 n = tailleBase / tailleLigne;
    if (const Arrivee arrivee = trouveCle(lis, n, cle, memoire); arrivee.debut != 0)
        ecritSuite(rapport, lis, n, cle, arrivee);
}

// What lookups learnt of the database last looked up, kept while the file
// stays the same: damage is found once, not at every key. `changee` tells
// whether the file under that name in that folder is no longer the one
// looked up before: renamed over, rewritten or cut while the program ran.
MemoireDeBase& memoireDe(const QString& nom, const struct stat& etat, bool& changee)
{
    thread_local IdentiteDeFichier identite{};
    thread_local QString cheminVu;
    thread_local MemoireDeBase memoire;
    changee = false;
    if (identiteDe(etat) != identite) {
        // Where it is costs a system call: asked only of a file that changed.
        const QString chemin = QDir::current().absoluteFilePath(nom);
        changee = chemin == cheminVu;
        cheminVu = chemin;
        identite = identiteDe(etat);
        memoire = MemoireDeBase();
    }
    return memoire;
}

// Told once, as damage is, and with the damage the new file shows, if any.
void signaleBaseChangee(const QString& nomFichier, const QString& defaut)
{
    const QString changee =
        QStringLiteral("Le fichier de textes «\u00a0%1\u00a0» a changé dans le dossier «\u00a0%2\u00a0» pendant que "
                       "l'Oracle s'en servait (remplacé, réécrit ou raccourci)")
            .arg(nomFichier, QDir::toNativeSeparators(QDir::currentPath()));
    if (defaut.isEmpty())
        avertis(QStringLiteral("base changée"),
                changee + QStringLiteral(".\nLes textes sont désormais lus dans le fichier tel qu'il est\u00a0; s'il "
                                         "n'est pas celui du jeu, des textes peuvent manquer."));
    else
        avertis(QStringLiteral("base endommagée"),
                changee +
                    QStringLiteral(", et il paraît endommagé\u00a0: %1.\nDes textes peuvent manquer.").arg(defaut));
}

}  // namespace

void ecritCle(FichierRapport& rapport, QIODevice& base, qint64 cle, MemoireDeBase* memoire)
{
    const auto lis = [&base](qint64 position, char* octets, qint64 taille) {
        return base.seek(position) ? base.read(octets, taille) : qint64(-1);
    };
    MemoireDeBase aucun;
    ecritCleDans(rapport, lis, base.size(), cle, memoire ? *memoire : aucun);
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
    bool changee = false;
    MemoireDeBase& memoire = memoireDe(nom, etat, changee);
    if (const QString defaut = defautDeBase(fichier, etat); changee)
        signaleBaseChangee(nom, defaut);
    else if (!defaut.isEmpty())
        signaleBaseEndommagee(nom, defaut);
    const auto lis = [fichier](qint64 position, char* octets, qint64 taille) {
        return lisA(fichier, position, octets, taille);
    };
    ecritCleDans(rapport, lis, etat.st_size, cle, memoire);
}
