/*
 * Compares a chosen path with the files the program depends on, in turn: the reading journal and
 * its companions, the settings, then the deck. The first match gives the sentence to show; an
 * empty string means that none matched. Nothing is opened or created, as the comparison only asks
 * the file system.
 */
#include "ui/cibleProtegee.h"

#include "deck/figures.h"
#include "deck/jeu.h"
#include "journal/journal.h"
#include "texts/cles.h"
#include "ui/reglages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sys/stat.h>

namespace {

// Whether two paths name the same file: the same device and inode where
// both exist, else the same name in the same folder (a journal not made yet
// must not be made by an export).
bool memeFichier(const QString& a, const QString& b)
{
    struct stat ea {
    }, eb{};
    const bool aExiste = ::stat(QFile::encodeName(a).constData(), &ea) == 0;
    const bool bExiste = ::stat(QFile::encodeName(b).constData(), &eb) == 0;
    if (aExiste && bExiste)
        return ea.st_dev == eb.st_dev && ea.st_ino == eb.st_ino;
    // One exists and the other does not, so they cannot be one file.
    if (aExiste || bExiste)
        return false;
    const QFileInfo ia(a), ib(b);
    // With both missing, the names must agree and the folders are compared the same way, climbing
    // until a folder exists. So j.db reached through a linked folder still matches j.db in the
    // real one.
    return ia.fileName() == ib.fileName() && memeFichier(ia.absolutePath(), ib.absolutePath());
}

QStringList fichiersDuJeu()
{
    // The deck is looked for in the working directory, so the answer depends on it.
    const QDir jeu = QDir::current();
    QStringList fichiers{jeu.filePath(fichierBaseVelmira), jeu.filePath(fichierDesFigures)};
    for (int carte = 1; carte <= nombreDeLames; ++carte)
        fichiers << jeu.filePath(imageDeLame(codeDeLame(carte)));
    return fichiers;
}

}  // namespace

QString cibleProtegee(const QString& chemin)
{
    const QString journal = cheminDuJournalDesLectures();
    // The empty suffix stands for the journal itself, the others for files SQLite may keep beside
    // it.
    for (const QString& suffixe :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (memeFichier(chemin, journal + suffixe))
            return QStringLiteral("Ce fichier est le journal des lectures (« %1 ») ou l'un de ses compagnons : "
                                  "l'écrire le détruirait. Choisissez un autre nom.")
                .arg(QDir::toNativeSeparators(journal + suffixe));
    if (const QString fichier = reglages().fileName(); memeFichier(chemin, fichier))
        return QStringLiteral("Ce fichier garde les réglages du programme (« %1 ») : l'écrire les détruirait. "
                              "Choisissez un autre nom.")
            .arg(QDir::toNativeSeparators(fichier));
    for (const QString& fichier : fichiersDuJeu())
        if (memeFichier(chemin, fichier))
            return QStringLiteral("Ce fichier appartient au jeu en usage (« %1 ») : l'écrire l'abîmerait. "
                                  "Choisissez un autre nom.")
                .arg(QDir::toNativeSeparators(fichier));
    return {};
}
