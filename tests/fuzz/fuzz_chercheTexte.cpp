// Fuzz target for the lookup as the program runs it: the input becomes the
// file velmira1.dir of the current folder (on a memory file system), and the
// key is looked up through the real file: open, status, positioned reads,
// the structure check and the run, into a report through its file. The input
// is a key (4 bytes, little-endian), a layout byte, then the database.

#include "tests/fuzz/dossierFuzz.h"
#include "texts/baseTextes.h"
#include "texts/rapport.h"

#include <QApplication>
#include <QtEndian>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Damage is told in a message box: the widgets need an application.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QApplication(*argc, *argv);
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
    FichierRapport rapport(uneLigneParEnregistrement ? Rapport::Aide : Rapport::Signification);
    chercheTexte(rapport, QStringLiteral("velmira1"), QString::number(cle));
    rapport.termine();
    return 0;
}
