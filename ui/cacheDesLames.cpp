/*
 * Keeps finished card images in two places, a bounded memory cache and one file per image on disk,
 * both under a key made from the drawing's file identity and the pixel size. A lookup tries
 * memory, then the file, and an image read from disk is put in memory for next time. A newly drawn
 * image goes to memory, then to disk, and some of these writes prune the folder. One mutex guards
 * the memory cache and the counters; disk work runs outside it.
 */
#include "ui/cacheDesLames.h"

#include <QCache>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

// The head of an entry: what it is, for which drawing and size, and the
// checksum of the pixels that follow it.
struct Entete {
    char magie[8];
    char cle[80];
    quint32 largeur, hauteur, format, octetsParLigne;
    quint64 somme;
};
// 8 + 80 + 4 * 4 + 8 = 112, so there is no padding: the struct goes to disk and comes back as raw
// bytes.
static_assert(sizeof(Entete) == 112);
constexpr char magie[8] = {'V', 'E', 'L', 'A', 'M', 'E', '1', '\n'};
// Fixed, because a sum stored by one run is compared by another; a seed drawn per process would
// make stored entries fail.
constexpr size_t graine = 0x56454c4d49524131;
constexpr int ecrituresEntreDeuxElagages = 32;

struct Memoire {
    std::mutex verrou;
    // A 201 x 349 card costs 201 * 349 * 4 / 1024 = 274, so 239 such cards fit before the least
    // recently used are dropped.
    QCache<QString, QImage> images{64 * 1024};  // in kilobytes
    BilanDuCache bilan;
    int ecritures = 0;
};
Memoire& memoire()
{
    static Memoire m;
    return m;
}

QString cleDe(const IdentiteDeFichier& dessin, QSize pixels)
{
    const auto [peripherique, noeud, taille, secondes, nanosecondes] = dessin;
    return QStringLiteral("%1-%2-%3-%4.%5-%6x%7")
        .arg(quint64(peripherique))
        .arg(quint64(noeud))
        .arg(qint64(taille))
        .arg(qint64(secondes))
        .arg(nanosecondes)
        .arg(pixels.width())
        .arg(pixels.height());
}

quint64 sommeDe(const QImage& image)
{
    return qHash(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()), graine);
}

// Both formats take 4 bytes a pixel, which the length checks in lisEntree count on.
bool formatGarde(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// The entry's pixels if everything in it is what its name promises.
QImage lisEntree(const QString& chemin, const QString& cle, QSize pixels)
{
    // O_NONBLOCK keeps a pipe under this name from blocking the open, and O_NOFOLLOW makes a link
    // fail it.
    const int fichier =
        ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fichier < 0)
        return {};
    struct stat etat { };
    Entete entete{};
    QImage image;
    const qint64 pixelsAttendus = qint64(pixels.width()) * pixels.height() * 4;
    // File type and exact length (112 + 280596 bytes for 201 x 349) are settled before anything is
    // read, and the whole header before an image is allocated.
    if (::fstat(fichier, &etat) == 0 && S_ISREG(etat.st_mode) &&
        etat.st_size == qint64(sizeof(Entete)) + pixelsAttendus &&
        lisA(fichier, 0, reinterpret_cast<char*>(&entete), sizeof entete) == qint64(sizeof entete) &&
        std::memcmp(entete.magie, magie, sizeof magie) == 0 && cle.toLatin1() == QByteArray(entete.cle) &&
        QSize(int(entete.largeur), int(entete.hauteur)) == pixels && formatGarde(QImage::Format(entete.format)) &&
        entete.octetsParLigne == quint32(pixels.width()) * 4) {
        image = QImage(pixels, QImage::Format(entete.format));
        if (lisA(fichier, sizeof entete, reinterpret_cast<char*>(image.bits()), pixelsAttendus) != pixelsAttendus ||
            sommeDe(image) != entete.somme)
            image = QImage();
    }
    ::close(fichier);
    return image;
}

void ecrisEntree(const QString& chemin, const QString& cle, const QImage& image)
{
    Entete entete{};
    std::memcpy(entete.magie, magie, sizeof magie);
    const QByteArray nom = cle.toLatin1();
    // Copies 79 bytes at most, so the last one stays zero and ends the key.
    std::memcpy(entete.cle, nom.constData(), std::min<size_t>(nom.size(), sizeof entete.cle - 1));
    entete.largeur = quint32(image.width());
    entete.hauteur = quint32(image.height());
    entete.format = quint32(image.format());
    entete.octetsParLigne = quint32(image.bytesPerLine());
    entete.somme = sommeDe(image);
    // Written aside, then renamed into place whole: a run stopped halfway
    // leaves no entry cut short, and what stood under the name (a link, a
    // pipe) is replaced, not written through.
    // Named as an entry, so that one a crash leaves is pruned with the rest.
    QTemporaryFile fichier(QString(chemin).replace(QStringLiteral(".lame"), QStringLiteral(".XXXXXX.lame")));
    if (!fichier.open())
        return;
    const qint64 attendus = qint64(sizeof entete) + image.sizeInBytes();
    // The flush puts buffered bytes in the file before it takes its final name. After a failure
    // auto-remove is still on, so the temporary file is deleted.
    if (fichier.write(reinterpret_cast<const char*>(&entete), sizeof entete) +
                fichier.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) ==
            attendus &&
        fichier.flush() &&
        ::rename(QFile::encodeName(fichier.fileName()).constData(), QFile::encodeName(chemin).constData()) == 0)
        fichier.setAutoRemove(false);
}

// The folder held to its bound: past it, the entries least recently
// written go until it holds three quarters of it.
void elague(const QDir& dossier)
{
    const QFileInfoList entrees =
        dossier.entryInfoList({QStringLiteral("*.lame")}, QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo& entree : entrees)
        total += entree.size();
    if (total <= plusGrosCache)
        return;
    // Oldest first, from over 256 MiB down to 192 MiB. A file that cannot be removed stays in the
    // total, so newer ones go in its place.
    for (const QFileInfo& entree : entrees) {
        if (total <= plusGrosCache * 3 / 4)
            break;
        if (QFile::remove(entree.filePath()))
            total -= entree.size();
    }
}

}  // namespace

QString dossierDuCache()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/velmira/lames");
}

QImage lameDejaDessinee(const IdentiteDeFichier& dessin, QSize pixels)
{
    const QString cle = cleDe(dessin, pixels);
    {
        std::lock_guard garde(memoire().verrou);
        // The cache owns this image and another thread's insert may delete it, so it is copied
        // while the lock is held.
        if (const QImage* connue = memoire().images.object(cle)) {
            ++memoire().bilan.enMemoire;
            return *connue;
        }
    }
    QImage lue = lisEntree(dossierDuCache() + u'/' + cle + QStringLiteral(".lame"), cle, pixels);
    if (lue.isNull())
        return {};
    std::lock_guard garde(memoire().verrou);
    ++memoire().bilan.surDisque;
    memoire().images.insert(cle, new QImage(lue), qMax<qsizetype>(1, lue.sizeInBytes() / 1024));
    return lue;
}

void retiensLameDessinee(const IdentiteDeFichier& dessin, QSize pixels, const QImage& image)
{
    if (image.isNull() || image.size() != pixels || !formatGarde(image.format()))
        return;
    const QString cle = cleDe(dessin, pixels);
    bool elaguer = false;
    {
        std::lock_guard garde(memoire().verrou);
        ++memoire().bilan.dessinees;
        memoire().images.insert(cle, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
        // True for the 1st, 33rd, 65th image kept in a run, so short runs prune too.
        elaguer = memoire().ecritures++ % ecrituresEntreDeuxElagages == 0;
    }
    const QDir dossier(dossierDuCache());
    if (!dossier.exists() && !QDir().mkpath(dossier.path()))
        return;
    ecrisEntree(dossier.filePath(cle + QStringLiteral(".lame")), cle, image);
    if (elaguer)
        elague(dossier);
}

BilanDuCache bilanDuCache()
{
    std::lock_guard garde(memoire().verrou);
    return memoire().bilan;
}

// Files and counters stay, so the next lookup of a card goes to disk.
void oublieLeCacheEnMemoire()
{
    std::lock_guard garde(memoire().verrou);
    memoire().images.clear();
}
