#include "app/ligneDeCommande.h"

#include <QFileInfo>

namespace {
const QString usage = QStringLiteral("Usage : velmira [--choisir-dossier] [DOSSIER]\n");

const QString aide =
    usage + QStringLiteral("L'Oracle de la Velmira : tirages et interprétations d'un jeu de 57 lames.\n"
                           "\n"
                           "DOSSIER est le dossier du jeu : les images « velmira01.gif » à « velmira57.gif »\n"
                           "et la base de textes « velmira1.dir ». Sans DOSSIER, le programme reprend le\n"
                           "dossier choisi la dernière fois s'il contient encore un jeu, sinon le dossier\n"
                           "courant s'il en contient un, sinon le jeu de l'Oracle.\n"
                           "\n"
                           "Options :\n"
                           "  --choisir-dossier  demande le dossier du jeu au démarrage\n"
                           "  -h, --help         affiche cette aide et termine\n"
                           "  -v, --version      affiche la version et termine\n");
}  // namespace

LigneDeCommande litLigneDeCommande(const QStringList& arguments)
{
    LigneDeCommande ligne;
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help"))
            return {LigneDeCommande::Aide, {}, false, aide};
        if (argument == QLatin1String("-v") || argument == QLatin1String("--version"))
            return {LigneDeCommande::Version, {}, false, QStringLiteral("L'Oracle de la Velmira V.1.0a\n")};
    }
    const auto erreur = [](const QString& message) {
        return LigneDeCommande{
            LigneDeCommande::Erreur, {}, false, QStringLiteral("velmira : ") + message + QStringLiteral("\n") + usage};
    };
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--choisir-dossier")) {
            ligne.choisirDossier = true;
        } else if (argument.startsWith(QLatin1Char('-'))) {
            return erreur(QStringLiteral("option inconnue « %1 »").arg(argument));
        } else if (!ligne.dossier.isEmpty()) {
            return erreur(QStringLiteral("un seul dossier à la fois"));
        } else if (!QFileInfo(argument).isDir()) {
            return erreur(QStringLiteral("« %1 » n'est pas un dossier").arg(argument));
        } else {
            ligne.dossier = QFileInfo(argument).absoluteFilePath();
        }
    }
    return ligne;
}
