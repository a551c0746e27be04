// Fuzz target for a card's drawing as the program takes it: the input becomes
// a card's drawing in the current folder (on a memory file system), is
// examined as the check at start examines it, and checked as velmira-db
// checks it, which draws it small within the budget of a drawing; where it
// passes, it is drawn as a worker draws a card.

#include "tests/fuzz/dossierFuzz.h"
#include "ui/dessinLame.h"

#include <QGuiApplication>
#include <QLoggingCategory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv);
    // QtSvg says what it does not understand in each input; at thousands a
    // second that saying is most of the work.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.svg=false"));
    // Any input drawn longer than this is cut short, as the program cuts a
    // drawing past its budget.
    fixeBudgetDuDessin(std::chrono::milliseconds(50));
    entreDansUnDossierDeFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    ecrisFichier("velmira01.svg", donnees, taille);
    const QString fichier = QStringLiteral("velmira01.svg");
    const EtatDessin examine = examineFichierDessin(fichier);
    const EtatDessin verifie = verifieDessin(fichier);
    // Drawing it may only find more to refuse than the look at its bytes.
    if (examine != EtatDessin::Sain && verifie != examine)
        std::abort();
    if (examine == EtatDessin::Sain) {
        const QSize carte(67, 116);
        const QImage image = rendDessin(QByteArray(reinterpret_cast<const char*>(donnees), qsizetype(taille)), carte);
        if (!image.isNull() && image.size() != carte)
            std::abort();
    }
    return 0;
}
