#pragma once
// A card's vector drawing: a deck may hold, beside a card's GIF, the SVG it
// was drawn from ("velmira07.svg" beside "velmira07.gif"); the program then
// draws the card from it at the size it is shown. The drawing comes from a
// folder the user chose: before it is rendered, its bytes are held to what a
// card needs, and anything that reaches outside the file is refused.

#include <QByteArrayView>
#include <QString>

// The largest drawing read: a card's drawing is some tens of kilobytes.
constexpr qint64 plusGrosDessin = 256 * 1024;
// The most elements a drawing may hold, so that rendering it stays quick.
constexpr int plusDElements = 4000;
// The most a drawing may cost to draw (coutDessin.h): every element drawn,
// each <use> as all it draws, a path's segments, a text's letters. The
// program's own cards cost at most a few thousand.
constexpr qint64 plusGrandCout = 40000;

enum class EtatDessin {
    Sain,
    Illisible,    // missing, not a regular file, or unreadable
    TropLourd,    // more than plusGrosDessin bytes
    MalForme,     // not well-formed XML, or not an <svg> document
    Exterieur,    // an external reference, a script, an embedded picture or object, a DOCTYPE
    TropGarni,    // more than plusDElements elements
    TropCouteux,  // costs more than plusGrandCout to draw, or ran past its time when drawn
    Vide,         // draws nothing: no shape at all, or (told by whoever renders it) no pixel
};

// What the bytes of a drawing are, without rendering it: Sain, TropLourd,
// MalForme, Exterieur, TropGarni, TropCouteux, or Vide if it holds no shape.
// Its work is proportional to the size, times the references for the cost.
EtatDessin examineDessin(QByteArrayView octets);

// The drawing's file beside a card picture: "velmira07.gif" gives
// "velmira07.svg".
QString dessinDeLame(const QString& image);

// Why a drawing is refused, in a few words: "référence extérieure".
QString raisonDuRefus(EtatDessin etat);

// What the user is told of a drawing refused: "le dessin « velmira07.svg »
// est refusé (référence extérieure) : la lame est montrée par son image GIF".
QString dessinRefuse(const QString& nom, const QString& raison);
