// Fuzz target for velmira-db's source reader, with the promise the tool makes:
// a source that builds gives a database that dumps back to a source, which
// builds the very same database again. A broken promise stops the run.

#include "tools/sourceTextes.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QByteArray source(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    TextesParCle textes;
    QString erreur;
    if (!lisSource(QStringLiteral("source.txt"), source, textes, &erreur))
        return 0;
    const QByteArray base = compileBase(textes);
    QByteArray rendue;
    if (!sourceDeBase(base, &rendue, &erreur))
        std::abort();
    TextesParCle relus;
    if (!lisSource(QStringLiteral("rendue.txt"), rendue, relus, &erreur) || compileBase(relus) != base)
        std::abort();
    return 0;
}
