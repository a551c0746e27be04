/*
 * Opens and reads files through POSIX descriptors, accepting regular files only.
 * lisFichierOrdinaire chains the other two functions: open and check, then read everything in one
 * buffer.
 */
#include "texts/fichierOrdinaire.h"

#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int ouvreFichierOrdinaire(const QByteArray& chemin, struct stat& etat)
{
    // O_NONBLOCK keeps the open from waiting on a pipe with no writer; the type is then checked on
    // the descriptor, so it concerns the very file opened.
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
    return fichier;
}

qint64 lisA(int fichier, qint64 position, char* octets, qint64 taille)
{
    qint64 lus = 0;
    while (lus < taille) {
        const ssize_t n = ::pread(fichier, octets + lus, size_t(taille - lus), off_t(position + lus));
        if (n < 0 && errno == EINTR)
            continue;
        // End of file or an error: callers detect it by comparing the count with what they asked
        // for.
        if (n <= 0)
            break;
        lus += n;
    }
    return lus;
}

std::optional<QByteArray> lisFichierOrdinaire(const QByteArray& chemin, qint64 tailleMax)
{
    struct stat etat { };
    const int fichier = ouvreFichierOrdinaire(chemin, etat);
    if (fichier < 0)
        return std::nullopt;
    const auto ferme = qScopeGuard([fichier] { ::close(fichier); });
    if (etat.st_size > tailleMax)
        return std::nullopt;
    QByteArray octets(qsizetype(etat.st_size), Qt::Uninitialized);
    // A file that shrank since its size was taken gives nothing rather than a partly filled
    // buffer.
    if (lisA(fichier, 0, octets.data(), octets.size()) != octets.size())
        return std::nullopt;
    return octets;
}
