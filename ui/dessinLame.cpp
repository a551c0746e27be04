/*
 * Turns a card's vector drawing into an image, or says why it cannot be used. lisDessin reads and
 * examines the bytes for the three functions that take a path, and rendDessin draws them and
 * rejects a blank result. decodeLame tries the drawing first and falls back to the GIF on any
 * refusal. No state is kept between calls.
 */
#include "ui/dessinLame.h"

#include "deck/fichierOrdinaire.h"
#include "ui/decodeCarte.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <cerrno>
#include <unistd.h>

namespace {

// The drawing's bytes, or why there are none to use.
EtatDessin lisDessin(const QString& chemin, QByteArray& octets)
{
    struct stat etat { };
    const int fichier = ouvreFichierOrdinaire(QFile::encodeName(chemin), etat);
    if (fichier < 0)
        return EtatDessin::Illisible;
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    const bool tropLourd = etat.st_size > plusGrosDessin;
    if (!tropLourd) {
        octets.resize(etat.st_size);
        // A short read empties the buffer, so a partly read file ends as MalForme below, just like
        // an empty one.
        if (lisA(fichier, 0, octets.data(), octets.size()) != octets.size())
            octets.clear();
    }
    ::close(fichier);
    if (tropLourd)
        return EtatDessin::TropLourd;
    return octets.isEmpty() ? EtatDessin::MalForme : examineDessin(octets);
}

// Reads each pixel as a 32-bit QRgb, so the image must be in a 32-bit format and hold at least one
// pixel; rendDessin ensures both.
bool toutPareil(const QImage& image)
{
    const QRgb premier = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (ligne[x] != premier)
                return false;
    }
    return true;
}

}  // namespace

QImage rendDessin(const QByteArray& octets, QSize pixels)
{
    QSvgRenderer rendu(octets);
    if (!rendu.isValid() || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    rendu.render(&peintre);
    // Painting must be finished before the pixels are compared and the image returned.
    peintre.end();
    return toutPareil(image) ? QImage() : image;
}

EtatDessin examineFichierDessin(const QString& chemin)
{
    QByteArray octets;
    return lisDessin(chemin, octets);
}

EtatDessin verifieDessin(const QString& chemin)
{
    QByteArray octets;
    const EtatDessin etat = lisDessin(chemin, octets);
    if (etat != EtatDessin::Sain)
        return etat;
    // A third of a card is enough to see whether anything is drawn.
    return rendDessin(octets, tailleCarte / 3).isNull() ? EtatDessin::Vide : EtatDessin::Sain;
}

QImage decodeLame(const QString& chemin, QSize pixels, QSize pixelsDessin)
{
    QByteArray octets;
    // An empty pixelsDessin skips the drawing altogether and goes straight to the GIF.
    if (!pixelsDessin.isEmpty() && lisDessin(dessinDeLame(chemin), octets) == EtatDessin::Sain) {
        QImage image = rendDessin(octets, pixelsDessin);
        if (!image.isNull()) {
            image.setText(QStringLiteral("source"), QStringLiteral("svg"));
            return image;
        }
    }
    return decodeCarte(chemin, pixels);
}
