#pragma once
// A card drawn from its vector drawing, where its deck holds one beside the
// GIF, on any thread: only the file, QSvgRenderer and QImage are touched. A
// drawing that is refused leaves the card to its GIF.

#include "deck/dessinCarte.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <chrono>

// The processor time a drawing may take to be drawn once. A card of the
// program's deck takes a few milliseconds even at twice its size; what
// runs past this is not worth the wait, and its GIF is shown instead.
std::chrono::milliseconds budgetDuDessin();
void fixeBudgetDuDessin(std::chrono::milliseconds budget);  // tests

// `octets` rendered at `pixels`; a null image if Qt cannot read it, it
// draws nothing (every pixel alike), its drawing ran past its budget
// (`*etat` then says TropCouteux) or `abandon` was set meanwhile.
QImage rendDessin(const QByteArray& octets, QSize pixels, EtatDessin* etat = nullptr,
                  const std::atomic<bool>* abandon = nullptr);

// The drawing in `chemin` read as a regular file and examined, not rendered:
// quick enough for the look at the deck as the program starts.
EtatDessin examineFichierDessin(const QString& chemin);

// The drawing in `chemin` as the program would take it: read as a regular
// file, examined, then rendered small to see that it draws something.
EtatDessin verifieDessin(const QString& chemin);

// The card whose GIF is `chemin`: drawn from its drawing at `pixelsDessin`
// where there is a sound one (its text "source" then reads "svg"), otherwise
// decoded from the GIF at `pixels` as decodeCarte does. A drawing that runs
// past its budget is left, for the rest of the run, to its GIF, whose text
// "refus" then says why. Nothing, and soon, once `abandon` is set.
QImage decodeLame(const QString& chemin, QSize pixels, QSize pixelsDessin, const std::atomic<bool>* abandon = nullptr);
