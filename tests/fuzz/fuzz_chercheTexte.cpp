// Fuzz target for the lookup as the program runs it: the input becomes the
// file velmira1.dir of the current folder (on a memory file system), and the
// key is looked up through the real file: open, status, positioned reads,
// the structure check and the run, into a report through its file. The input
// is a key (4 bytes, little-endian), a layout byte, then the database.

#include "tests/fuzz/dossierFuzz.h"
#include "texts/avis.h"
#include "texts/baseTextes.h"
#include "texts/rapport.h"

#include <QCoreApplication>
#include <QtEndian>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QCoreApplication(*argc, *argv);
    // What damage the lookup would tell the user is its own affair here:
    // the fuzzer looks for crashes and reads outside the file.
    installeAvertisseur([](const QString&, const QString&) {});
    entreDansUnDossierDeFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    if (taille < 5)
        return 0;
    const qint32 cle = qFromLittleEndian<qint32>(donnees);
    const bool uneLigneParEnregistrement = donnees[4] & 1;
    ecrisFichier("velmira1.dir", donnees + 5, taille - 5);
    FichierRapport rapport(uneLigneParEnregistrement ? rapportAide : rapportSignification);
    chercheTexte(rapport, QStringLiteral("velmira1"), QString::number(cle));
    rapport.termine();
    return 0;
}
