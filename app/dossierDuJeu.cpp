/*
 * Picks the deck folder and enters it by making it the process's current directory. Picking only
 * tests which files exist. Entering also forgets old warnings and reloads the names, and a change
 * of deck is saved in the settings too.
 */
#include "app/dossierDuJeu.h"

#include "deck/figures.h"
#include "deck/jeu.h"
#include "texts/cles.h"
#include "ui/avertissement.h"
#include "ui/reglages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
const QString cleDossier = QStringLiteral("jeu/dossier");
}  // namespace

bool contientUnJeu(const QString& dossier)
{
    // QDir takes an empty path for the current directory, so it is refused first.
    if (dossier.isEmpty() || !QFileInfo(dossier).isDir())
        return false;
    const QDir d(dossier);
    if (d.exists(fichierBaseVelmira))
        return true;
    for (int carte = 1; carte <= nombreDeLames; ++carte)
        if (d.exists(imageDeLame(codeDeLame(carte))))
            return true;
    return false;
}

QString dossierDuJeuFourni()
{
    const QDir ici(QCoreApplication::applicationDirPath());
    for (const QString& chemin :
         {ici.filePath(QStringLiteral("demo")), ici.filePath(QStringLiteral("../share/velmira/demo"))})
        if (contientUnJeu(chemin))
            return QDir::cleanPath(chemin);
    return {};
}

QString dossierDeDepart(const QString& demande, const QString& memorise, const QString& courant, const QString& fourni)
{
    if (!demande.isEmpty())
        return demande;
    for (const QString& dossier : {memorise, courant, fourni})
        if (contientUnJeu(dossier))
            return dossier;
    return courant;
}

QString dossierMemorise()
{
    return reglages().value(cleDossier).toString();
}

bool entreDansLeJeu(const QString& dossier)
{
    if (!QFileInfo(dossier).isDir() || !QDir::setCurrent(dossier))
        return false;
    // Reached only once the directory has changed: a refused folder leaves warnings and names as
    // they were.
    oublieAvertissements();
    lisNomsDuJeu();
    return true;
}

bool changeDeJeu(const QString& dossier)
{
    if (!entreDansLeJeu(dossier))
        return false;
    // currentPath() is absolute, so a relative `dossier` is still found from another starting
    // directory.
    reglages().setValue(cleDossier, QDir::currentPath());
    return true;
}
