#pragma once
// Cards drawn from their drawings, kept so that each is drawn once: by the
// drawing's file as it stood when it was read (device, inode, size,
// modification time) and the size in pixels it was drawn at; in memory for
// the run, and in the user's cache folder (…/velmira/lames) across runs, so
// that a board, the browser or the journal shows a card drawn before at the
// cost of reading its pixels. An entry is trusted no further than its key
// and its checksum: anything else found under its name (cut short, damaged,
// a link, a pipe) is ignored and written anew. The folder is held to
// plusGrosCache bytes, the entries least recently written going first; a
// folder that cannot be written to only means the cards are drawn again.
// Used from any thread.

#include "deck/fichierOrdinaire.h"

#include <QImage>
#include <QSize>
#include <QString>

constexpr qint64 plusGrosCache = 256LL * 1024 * 1024;

// The card drawn before from that drawing at that size, or a null image.
QImage lameDejaDessinee(const IdentiteDeFichier& dessin, QSize pixels);
void retiensLameDessinee(const IdentiteDeFichier& dessin, QSize pixels, const QImage& image);

// Where the cards drawn are kept across runs.
QString dossierDuCache();

// How the cards asked for were found since the run began (tests, benchmarks).
struct BilanDuCache {
    int enMemoire = 0;
    int surDisque = 0;
    int dessinees = 0;
};
BilanDuCache bilanDuCache();
// Forgets what the run keeps in memory, as the next run finds it (tests,
// benchmarks).
void oublieLeCacheEnMemoire();
