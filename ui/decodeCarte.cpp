#include "ui/decodeCarte.h"

#include "deck/fichierOrdinaire.h"
#include "deck/travailGif.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace {
// What a card picture may be: no larger than a card shown at four times its
// size. Anything bigger would cost seconds to decode for nothing the windows
// can show.
constexpr QSize plusGrandeImage = tailleCarte * 4;
constexpr qint64 plusDePoints = qint64(plusGrandeImage.width()) * plusGrandeImage.height();
// A GIF's frames may be larger than the screen its header declares: the
// decoder itself is held to what the largest card needs.
constexpr int plusGrandeAllocation = 16;  // megabytes
}  // namespace

EtatCarte examineCarte(QByteArrayView octets)
{
    // A sound encoder's codes unpack to exactly the frame's pixels; twice as
    // many, and one longest code over, leaves room for sloppy ones.
    const auto plafond = [](qint64 points) { return 2 * points + 4096; };
    const TravailGif travail = mesureTravailGif(octets, plafond(plusDePoints));
    if (travail.verdict == TravailGif::Illisible)
        return EtatCarte::Abimee;
    if (travail.verdict == TravailGif::Demesure || travail.pointsDeclares > plusDePoints ||
        travail.pointsProduits > plafond(travail.pointsDeclares))
        return EtatCarte::Demesuree;
    return EtatCarte::Saine;
}

QImage decodeCarte(const QString& chemin, QSize pixels)
{
    // Only a regular file is read, and opening it never blocks, so a pipe
    // under a card's name cannot hold a worker (and the program's end).
    std::optional<QByteArray> octets = lisFichierOrdinaire(QFile::encodeName(chemin), plusGrosseCarte);
    // The decoder produces every pixel the codes stand for, wanted or not:
    // the work is bounded before it starts.
    if (!octets || examineCarte(*octets) != EtatCarte::Saine)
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
    // Converted here, off the user's thread, to the form the screen paints
    // from: a card without transparency as one without alpha, which the
    // screen takes as it is.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}
