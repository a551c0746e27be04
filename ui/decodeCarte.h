#pragma once
// Decoding a card picture file, on any thread: only the file and QImage are
// touched.

#include <QImage>
#include <QSize>
#include <QString>

// The windows are laid out for card pictures of this size.
constexpr QSize tailleCarte(201, 349);

// The card picture in `chemin`, at `pixels` if that is not empty (a picture
// stretched over its control comes at the control's size in device pixels,
// so painting it is a plain copy). A null image for anything that is not a
// regular GIF file of card size: missing, unreadable, a pipe, another
// format, truncated, or declaring a picture larger than a card can use.
QImage decodeCarte(const QString& chemin, QSize pixels);
