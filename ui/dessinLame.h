#pragma once
// A card drawn from its vector drawing, where its deck holds one beside the
// GIF, on any thread: only the file, QSvgRenderer and QImage are touched. A
// drawing that is refused leaves the card to its GIF.

#include "deck/dessinCarte.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// `octets` rendered at `pixels`; a null image if Qt cannot read it or it
// draws nothing (every pixel alike).
QImage rendDessin(const QByteArray& octets, QSize pixels);

// The drawing in `chemin` read as a regular file and examined, not rendered:
// quick enough for the look at the deck as the program starts.
EtatDessin examineFichierDessin(const QString& chemin);

// The drawing in `chemin` as the program would take it: read as a regular
// file, examined, then rendered small to see that it draws something.
EtatDessin verifieDessin(const QString& chemin);

// The card whose GIF is `chemin`: drawn from its drawing at `pixelsDessin`
// where there is a sound one (its text "source" then reads "svg"), otherwise
// decoded from the GIF at `pixels` as decodeCarte does.
QImage decodeLame(const QString& chemin, QSize pixels, QSize pixelsDessin);
