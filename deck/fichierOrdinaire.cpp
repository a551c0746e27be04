/*
 * Opens files by path, turns away what is not a regular file, and reads the rest whole up to a
 * bound. `lisFichierBorne` does the main work: it opens through `ouvreFichierOrdinaire`, fills a
 * growing buffer through `lisA`, and has `etatApresEchec` turn a failed open into a state. The
 * reason for that failure travels in errno, so nothing may overwrite it between the two calls.
 */
#include "deck/fichierOrdinaire.h"

#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int ouvreFichierOrdinaire(const QByteArray& chemin, struct stat& etat)
{
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before its type could
    // be checked. The check is then made on the descriptor, so it concerns the very file that was
    // opened.
    const int fichier = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fichier < 0)
        return -1;
    if (::fstat(fichier, &etat) != 0 || !S_ISREG(etat.st_mode)) {
        const int erreur = S_ISDIR(etat.st_mode) ? EISDIR : ENODEV;
        ::close(fichier);
        // Set after the close, which may itself change errno.
        errno = erreur;
        return -1;
    }
    // The caller owns the descriptor and must close it.
    return fichier;
}

qint64 lisA(int fichier, qint64 position, char* octets, qint64 taille)
{
    qint64 lus = 0;
    while (lus < taille) {
        // A read may return less than asked, so the loop goes on from `lus`. A short total means
        // end of file or an error; the count alone does not say which.
        const ssize_t n = ::pread(fichier, octets + lus, size_t(taille - lus), off_t(position + lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        lus += n;
    }
    return lus;
}

// An empty file gives an empty array, not nullopt.
std::optional<QByteArray> lisFichierOrdinaire(const QByteArray& chemin, qint64 tailleMax)
{
    ContenuDeFichier contenu = lisFichierBorne(chemin, tailleMax);
    if (contenu.etat != EtatDeFichier::Lu)
        return std::nullopt;
    return std::move(contenu.octets);
}

EtatDeFichier etatApresEchec(int erreur)
{
    switch (erreur) {
    case ENOENT:
    case ENOTDIR: return EtatDeFichier::Absent;
    case EISDIR: return EtatDeFichier::Dossier;
    case ENODEV:
    case ENXIO: return EtatDeFichier::Special;
    case EACCES:
    case EPERM: return EtatDeFichier::Interdit;
    case ELOOP: return EtatDeFichier::Boucle;
    default: return EtatDeFichier::Illisible;
    }
}

ContenuDeFichier lisFichierBorne(const QByteArray& chemin, qint64 tailleMax)
{
    struct stat etat { };
    const int fichier = ouvreFichierOrdinaire(chemin, etat);
    if (fichier < 0)
        return {etatApresEchec(errno), {}};
    const auto ferme = qScopeGuard([fichier] { ::close(fichier); });
    // What the size says is only where to start: the read goes on to the
    // end of the file or one byte past the bound, whichever comes first.
    ContenuDeFichier contenu{EtatDeFichier::Lu,
                             QByteArray(qsizetype(qMin(etat.st_size, tailleMax) + 1), Qt::Uninitialized)};
    qint64 lus = 0;
    for (;;) {
        errno = 0;
        lus += lisA(fichier, lus, contenu.octets.data() + lus, contenu.octets.size() - lus);
        if (lus > tailleMax)
            return {EtatDeFichier::TropGros, {}};
        if (lus < contenu.octets.size()) {
            if (errno != 0)
                return {EtatDeFichier::Illisible, {}};
            break;
        }
        // The buffer is full, so there may be more to read. With a bound of 1000 and a reported
        // size of 0, it grows 1, 2, 4... 512, then 1001: a file of 1000 bytes leaves one byte
        // spare and is accepted, while filling all 1001 means TropGros.
        contenu.octets.resize(qMin(contenu.octets.size() * 2, tailleMax + 1));
    }
    contenu.octets.truncate(lus);
    return contenu;
}

QString raisonEnFrancais(EtatDeFichier etat, qint64 tailleMax)
{
    switch (etat) {
    case EtatDeFichier::Lu: break;
    case EtatDeFichier::Absent: return QStringLiteral("absente");
    case EtatDeFichier::Dossier: return QStringLiteral("un dossier, pas un fichier");
    case EtatDeFichier::Special:
        return QStringLiteral("un fichier spécial (un tube, un périphérique), pas un fichier ordinaire");
    case EtatDeFichier::Interdit: return QStringLiteral("illisible, l'accès en est refusé");
    case EtatDeFichier::Boucle: return QStringLiteral("un lien symbolique qui tourne en rond");
    case EtatDeFichier::Illisible: return QStringLiteral("illisible, erreur de lecture");
    case EtatDeFichier::TropGros:
        // The shifts round down: a bound of 1.5 MiB is told as 1 Mo.
        return tailleMax >= 1024 * 1024 ? QStringLiteral("bien trop grande, plus de %1 Mo").arg(tailleMax >> 20)
                                        : QStringLiteral("bien trop grande, plus de %1 Ko").arg(tailleMax >> 10);
    }
    return {};
}

// The nanoseconds tell apart two changes made within the same second that leave the size as it
// was.
IdentiteDeFichier identiteDe(const struct stat& etat)
{
    return {etat.st_dev, etat.st_ino, etat.st_size, etat.st_mtim.tv_sec, etat.st_mtim.tv_nsec};
}
