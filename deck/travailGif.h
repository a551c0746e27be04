#pragma once
// How much work decoding a GIF's first picture would be, read from its
// structure and its LZW codes without producing a single pixel: a small file
// can hold codes that unpack to hundreds of millions of pixels, and the
// decoder would produce them all.

#include <QByteArrayView>
#include <QtGlobal>

struct TravailGif {
    enum Verdict {
        Mesure,     // the first picture was read through; the counts below hold
        Illisible,  // not a GIF87a/GIF89a stream, or broken before its first picture ends
        Demesure,   // its codes unpack to more than `plafond` pixels
    };
    Verdict verdict = Illisible;
    qint64 pointsDeclares = 0;  // width x height of the first picture's frame
    qint64 pointsProduits = 0;  // what its codes unpack to, a clear code counting as one
};

// Walks `octets` up to the end of the first picture's data, counting the
// pixels its codes stand for, and each clear code as one; stops as soon as
// that count passes `plafond`.
// The work is proportional to the file's size, whatever the codes say.
TravailGif mesureTravailGif(QByteArrayView octets, qint64 plafond);
