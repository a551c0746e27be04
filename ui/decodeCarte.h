#pragma once
// Decoding a card picture file, on any thread: only the file and QImage are
// touched.

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

// The windows are laid out for card pictures of this size.
constexpr QSize tailleCarte(201, 349);

// The largest card file read: a GIF card is a few hundred kilobytes at most.
constexpr qint64 plusGrosseCarte = 16 * 1024 * 1024;

// What a card file's bytes promise before any decoding, told from the GIF's
// structure and codes in time proportional to the file's size.
enum class EtatCarte {
    Saine,
    Abimee,     // no GIF87a/GIF89a stream, or broken before its first picture ends
    Demesuree,  // a frame larger than a card can use, or codes that unpack to
                // far more pixels than the frame holds: seconds of decoding for nothing
};
EtatCarte examineCarte(QByteArrayView octets);

// The card picture in `chemin`, at `pixels` if that is not empty (a picture
// stretched over its control comes at the control's size in device pixels,
// so painting it is a plain copy). A null image for anything that is not a
// regular GIF file of card size: missing, unreadable, a pipe, another
// format, truncated, declaring a picture larger than a card can use, or
// demanding more decoding than a card needs.
QImage decodeCarte(const QString& chemin, QSize pixels);
