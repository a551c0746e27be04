#include "texts/baseTextes.h"

#include "texts/cles.h"
#include "texts/ligneTexte.h"
#include "texts/rapport.h"
#include "ui/avertissement.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char marqueParagraphe = char(0xB5);  // "µ" in Windows-1252
constexpr qint64 plusGrandeLecture = 256;  // records

// Reads `taille` bytes at `position` of a file: positioned reads, no seeks.
qint64 lisA(int fichier, qint64 position, char* octets, qint64 taille)
{
    qint64 lus = 0;
    while (lus < taille) {
        const ssize_t n = ::pread(fichier, octets + lus, size_t(taille - lus), off_t(position + lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        lus += n;
    }
    return lus;
}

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

void imprimeEnregistrement(QByteArray texte, bool uneLigneParEnregistrement)
{
    if (texte.startsWith(' ')) {
        sautLigne();
    } else if (texte.startsWith(marqueParagraphe)) {
        sautLigne();
        sautLigne();
        texte.remove(0, 1);
    }
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && texte[debut] == ' ')
        ++debut;
    while (fin > debut && texte[fin - 1] == ' ')
        --fin;
    static QStringDecoder depuisCp1252("windows-1252");
    ecrireTexte(depuisCp1252.decode(QByteArrayView(texte).sliced(debut, fin - debut)));
    if (uneLigneParEnregistrement)
        sautLigne();
    else
        ecrireTexte(QStringLiteral(" "));
}

void signaleBaseIllisible(const QString& nomFichier, const QString& probleme)
{
    const QString dossier = QDir::toNativeSeparators(QDir::currentPath());
    avertirUneFois(QStringLiteral("base"),
                   QStringLiteral("Le fichier de textes « %1 » %2 dans le dossier « %3 ».\n"
                                  "Les textes de l'Oracle ne pourront pas être affichés.")
                       .arg(nomFichier, probleme, dossier));
}

// The binary search and the run, on any source of bytes: `lis(position,
// octets, taille)` returns how many bytes it read there.
template <class Lecture>
void ecritCleDans(const Lecture& lis, qint64 tailleBase, qint64 cle, bool uneLigneParEnregistrement)
{
    const qint64 n = tailleBase / tailleLigne;
    qint64 lo = 1, hi = n, debut = 0, arrivee = 0;
    ligneTexte ligne;
    while (lo <= hi) {
        const qint64 mid = (lo + hi) / 2;
        char enregistrement[tailleLigne];
        if (lis((mid - 1) * tailleLigne, enregistrement, tailleLigne) != tailleLigne)
            return;
        ligne = lisLigneTexte(enregistrement);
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
            imprimeEnregistrement(ligne.texte, uneLigneParEnregistrement);
        }
        if (lus < nombre)
            return;
    }
}

}  // namespace

void ecritCle(QIODevice& base, qint64 cle, bool uneLigneParEnregistrement)
{
    const auto lis = [&base](qint64 position, char* octets, qint64 taille) {
        return base.seek(position) ? base.read(octets, taille) : qint64(-1);
    };
    ecritCleDans(lis, base.size(), cle, uneLigneParEnregistrement);
}

void chercheTexte(const QString& base, const QString& cleTexte)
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
    // probe, one close; a lookup pays for nothing more. Not blocking, so that
    // a pipe under the database's name cannot hang the program.
    const int fichier = ::open(QFile::encodeName(nom).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fichier < 0) {
        signaleBaseIllisible(nom, errno == ENOENT ? QStringLiteral("est introuvable")
                                                  : QStringLiteral("ne peut pas être lu"));
        return;
    }
    const auto ferme = qScopeGuard([fichier] { ::close(fichier); });
    struct stat etat {};
    if (::fstat(fichier, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        signaleBaseIllisible(nom, QStringLiteral("ne peut pas être lu"));
        return;
    }
    if (etat.st_size < tailleLigne) {
        signaleBaseIllisible(nom, QStringLiteral("ne contient aucun texte"));
        return;
    }
    const bool uneLigneParEnregistrement =
        cheminRapport == QLatin1String("aide.txt") || cheminRapport == QLatin1String("intro.txt");
    const auto lis = [fichier](qint64 position, char* octets, qint64 taille) {
        return lisA(fichier, position, octets, taille);
    };
    ecritCleDans(lis, etat.st_size, cle, uneLigneParEnregistrement);
}
