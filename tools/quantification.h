#pragma once
// A card's colours brought down to the 256 a GIF holds: a palette cut from
// the card's own pixels (median cut), and error diffusion (Floyd-Steinberg)
// so that a gradient between two palette colours does not band.

#include <QImage>

QImage quantifie(const QImage& carte);
