#pragma once
// What the fuzz targets that go through real files share: a private folder,
// made the current directory, and a way to put the input there under a
// file's name. The folder is made in $TMPDIR when it is set (the test command
// points it at a folder it removes: libFuzzer ends without running exit
// handlers), else on the memory file system.

#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

inline void entreDansUnDossierDeFuzz()
{
    const char* temporaire = std::getenv("TMPDIR");
    QByteArray modele = QByteArray(temporaire && *temporaire ? temporaire : "/dev/shm") + "/velmira-fuzz-XXXXXX";
    if (!::mkdtemp(modele.data()) || ::chdir(modele.constData()) != 0)
        std::abort();
}

inline void ecrisFichier(const char* nom, const uint8_t* donnees, size_t taille)
{
    const int f = ::open(nom, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (f < 0)
        std::abort();
    size_t ecrits = 0;
    while (ecrits < taille) {
        const ssize_t n = ::write(f, donnees + ecrits, taille - ecrits);
        if (n <= 0)
            std::abort();
        ecrits += size_t(n);
    }
    ::close(f);
}
