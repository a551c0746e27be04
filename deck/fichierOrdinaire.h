#pragma once
// Reading the user's data files (the database, the card pictures) safely:
// only a regular file is read, and opening never blocks, so a pipe or a
// device standing under a data file's name cannot hang the program.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <sys/stat.h>
#include <tuple>

// A read-only descriptor on a regular file, its status in `etat`; -1 with
// errno set otherwise (EISDIR, ENODEV... for what is no regular file).
int ouvreFichierOrdinaire(const QByteArray& chemin, struct stat& etat);

// Reads `taille` bytes at `position` with positioned reads; how many it read.
qint64 lisA(int fichier, qint64 position, char* octets, qint64 taille);

// The whole regular file, if it holds at most `tailleMax` bytes.
std::optional<QByteArray> lisFichierOrdinaire(const QByteArray& chemin, qint64 tailleMax);

// Why a data file could not be read, or that it was.
enum class EtatDeFichier { Lu, Absent, Dossier, Special, Interdit, Boucle, Illisible, TropGros };

struct ContenuDeFichier {
    EtatDeFichier etat = EtatDeFichier::Illisible;
    QByteArray octets;
};

// Reads a regular file whole, never more than `tailleMax` bytes, whatever
// its size says (a file of /proc says 0 and goes on, one growing under us
// says less than it holds): past that, TropGros.
ContenuDeFichier lisFichierBorne(const QByteArray& chemin, qint64 tailleMax);

// Why `chemin` cannot be opened as a regular file, after
// ouvreFichierOrdinaire failed with `erreur` (its errno).
EtatDeFichier etatApresEchec(int erreur);

// The reason, as what a file named by a feminine noun is (« velmira1.dir :
// absente », « image … : un dossier, pas un fichier »); empty for Lu.
QString raisonEnFrancais(EtatDeFichier etat, qint64 tailleMax = 0);

// What tells a file from another, and from itself once changed: what was
// learnt of a file is kept while this stays the same.
using IdentiteDeFichier = std::tuple<dev_t, ino_t, off_t, time_t, long>;
IdentiteDeFichier identiteDe(const struct stat& etat);
