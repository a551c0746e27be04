#include "ui/decodeCarte.h"

#include "texts/fichierOrdinaire.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {
// What a card picture may be: a GIF file of a few hundred kilobytes at most,
// and no larger than a card shown at four times its size. Anything bigger
// would cost seconds to decode for nothing the windows can show.
constexpr qint64 plusGrosFichier = 16 * 1024 * 1024;
constexpr QSize plusGrandeImage = tailleCarte * 4;
// A GIF's frames may be larger than the screen its header declares: the
// decoder itself is held to what the largest card needs.
constexpr int plusGrandeAllocation = 16;  // megabytes
}  // namespace

QImage decodeCarte(const QString& chemin, QSize pixels)
{
    // Only a regular file is read, and opening it never blocks, so a pipe
    // under a card's name cannot hold a worker (and the program's end).
    std::optional<QByteArray> octets = lisFichierOrdinaire(QFile::encodeName(chemin), plusGrosFichier);
    if (!octets)
        return {};
    static const bool limite = (QImageReader::setAllocationLimit(plusGrandeAllocation), true);
    Q_UNUSED(limite);
    QBuffer tampon(&*octets);
    QImageReader lecteur(&tampon, "gif");
    lecteur.setAutoDetectImageFormat(false);  // a card is a GIF, whatever else Qt could read
    // Refused before decoding if it says it is too large, and after if it
    // turns out larger than it said.
    const auto tropGrande = [](QSize taille) {
        return !taille.isValid() || taille.width() > plusGrandeImage.width() ||
               taille.height() > plusGrandeImage.height();
    };
    if (tropGrande(lecteur.size()))
        return {};
    QImage image = lecteur.read();
    if (!image.isNull() && tropGrande(image.size()))
        return {};
    if (!image.isNull() && !pixels.isEmpty() && pixels != image.size())
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Converted here, off the user's thread, to the form the screen paints from.
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}
