// Fuzz target for a card picture as the program reads it: the input becomes
// a card file of the current folder (on a memory file system) and is decoded
// at its own size and stretched to a card place, through the size limits.

#include "tests/fuzz/dossierFuzz.h"
#include "ui/decodeCarte.h"

#include <QGuiApplication>
#include <QLoggingCategory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv);
    // Qt says why it rejects each bad picture; at thousands a second that
    // saying is most of the work.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio=false"));
    entreDansUnDossierDeFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    ecrisFichier("velmira01.gif", donnees, taille);
    const QImage naturelle = decodeCarte(QStringLiteral("velmira01.gif"), QSize());
    const QImage etiree = decodeCarte(QStringLiteral("velmira01.gif"), QSize(97, 175));
    // Both come from the same file: either both read or neither did.
    if (naturelle.isNull() != etiree.isNull())
        std::abort();
    if (!etiree.isNull() && etiree.size() != QSize(97, 175))
        std::abort();
    return 0;
}
