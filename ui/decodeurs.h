#pragma once
// The workers that decode the card pictures, on threads of their own, one
// core fewer than the machine has: the window's thread keeps a core to
// build and paint the window meanwhile. The pool belongs to the
// application, which waits for its decodings as it ends.

#include <QDeadlineTimer>
#include <QFuture>
#include <QImage>
#include <QSemaphore>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

// A decoding's end, for whoever waits for it no longer than a bound, and
// its abandon, for the worker.
struct SuiviDuDecodage {
    std::atomic<bool> abandon{false};
    QSemaphore fini;
};

struct Decodage {
    QFuture<QImage> image;
    std::shared_ptr<SuiviDuDecodage> suivi;
};

// What is shown first is drawn first: a card still covered, or read ahead,
// waits behind every card on show.
enum class Priorite { EnAttente = 0, Montree = 1 };

// The card whose GIF is `chemin`, decoded as decodeLame decodes it.
Decodage lanceUnDecodage(const QString& chemin, QSize pixels, QSize pixelsDessin, Priorite priorite);

// The end of the wait for the cards of the repaint under way: every card
// painted in one pass shares it, and the next pass has a new one.
QDeadlineTimer echeanceDeLaPeinture(std::chrono::milliseconds attente);

void attendsLesDecodeurs();
// Tests: how many workers decode (0: as many as the machine's cores but
// one), and what to tell, on the worker, of each file as its decoding begins.
void fixeLesDecodeurs(int nombre, std::function<void(const QString&)> temoin);
