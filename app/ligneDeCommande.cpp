/*
 * Turns raw argument bytes into a request: run, print the help, print the version, or report an
 * error whose text is ready to print. The arguments are gone through twice, first for help and
 * version, which therefore win over any error, then for the folder and its option. A folder is
 * checked on disk as it is read, so a result that asks to run names either no folder or one that
 * was a directory at that moment. No state is kept between calls, so main can call again once Qt
 * has shortened the list.
 */
#include "app/ligneDeCommande.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <sys/stat.h>

namespace {
const QString usage = QStringLiteral("Usage : velmira [--choisir-dossier] [DOSSIER]\n");

const QString aide =
    usage + QStringLiteral("L'Oracle de la Velmira : tirages et interprétations d'un jeu de 57 lames.\n"
                           "\n"
                           "DOSSIER est le dossier du jeu : les images « velmira01.gif » à « velmira57.gif »\n"
                           "et la base de textes « velmira1.dir ». Sans DOSSIER, le programme reprend le\n"
                           "dossier choisi la dernière fois s'il contient encore un jeu, sinon le dossier\n"
                           "courant s'il en contient un, sinon le jeu de l'Oracle.\n"
                           "\n"
                           "Options :\n"
                           "  --choisir-dossier  demande le dossier du jeu au démarrage\n"
                           "  --                 ce qui suit est le dossier, même s'il commence par « - »\n"
                           "  -h, --help         affiche cette aide et termine\n"
                           "  -v, --version      affiche la version et termine\n");

// A name as a message may show it: a path of thousands of characters is
// cut short rather than fill the terminal.
QString cite(const QString& nom)
{
    // A name of 100 characters is shown whole; one of 101 becomes its first 100 and the ellipsis.
    constexpr qsizetype plusLong = 100;
    return nom.size() <= plusLong ? nom : nom.first(plusLong) + QStringLiteral("…");
}

// Why `chemin` cannot be the deck folder, or nothing when it can.
QString pourquoiPasUnDossier(const QByteArray& chemin, const QString& nom)
{
    // Bytes that do not survive decoding and encoding again would leave the QString naming
    // something else. This comes before stat, which takes the raw bytes and could succeed on a
    // folder the QString cannot reach.
    if (QFile::encodeName(nom) != chemin)
        return QStringLiteral("le nom « %1 » n'est pas écrit dans l'encodage du système (UTF-8) ; donnez à ce "
                              "dossier un nom en UTF-8")
            .arg(cite(nom));
    struct stat etat { };
    // stat follows symbolic links, so a link to a directory is accepted. An empty argument fails
    // with ENOENT and is reported, not taken as no folder.
    if (::stat(chemin.constData(), &etat) == 0)
        return S_ISDIR(etat.st_mode) ? QString() : QStringLiteral("« %1 » n'est pas un dossier").arg(cite(nom));
    switch (errno) {
    case ENOENT: return QStringLiteral("« %1 » n'existe pas").arg(cite(nom));
    case ENOTDIR:
        return QStringLiteral("« %1 » n'existe pas : une partie du chemin n'est pas un dossier").arg(cite(nom));
    case EACCES: return QStringLiteral("« %1 » n'est pas accessible : permission refusée").arg(cite(nom));
    case ENAMETOOLONG:
        // PATH_MAX counts the terminating zero byte, hence one less; the length shown is in bytes
        // too, not characters.
        return QStringLiteral("le chemin « %1 » est trop long (%2 octets ; le système en admet %3)")
            .arg(cite(nom))
            .arg(chemin.size())
            .arg(PATH_MAX - 1);
    case ELOOP: return QStringLiteral("« %1 » mène à une boucle de liens symboliques").arg(cite(nom));
    default: return QStringLiteral("« %1 » ne peut pas être ouvert : %2").arg(cite(nom), qt_error_string(errno));
    }
}

}  // namespace

LigneDeCommande litLigneDeCommande(const QByteArrayList& arguments)
{
    LigneDeCommande ligne;
    // Stopping at "--" leaves a folder named "-h" usable: "-- -h" asks for that folder, while
    // "--inconnue -h" still prints the help.
    for (const QByteArray& argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "-h" || argument == "--help")
            return {LigneDeCommande::Aide, {}, false, aide};
        if (argument == "-v" || argument == "--version")
            return {LigneDeCommande::Version, {}, false, QStringLiteral("L'Oracle de la Velmira V.1.0a\n")};
    }
    // Builds a fresh result, so a folder or option already read is dropped when a later argument
    // is wrong.
    const auto erreur = [](const QString& message) {
        return LigneDeCommande{
            LigneDeCommande::Erreur, {}, false, QStringLiteral("velmira : ") + message + QStringLiteral("\n") + usage};
    };
    bool options = true;
    for (const QByteArray& argument : arguments) {
        const QString nom = QFile::decodeName(argument);
        if (options && argument == "--") {
            options = false;
        } else if (options && argument == "--choisir-dossier") {
            ligne.choisirDossier = true;
        } else if (options && argument.startsWith('-')) {
            // A lone "-" ends here too, since it starts with a dash.
            return erreur(QStringLiteral("option inconnue « %1 »").arg(cite(nom)));
        } else if (!ligne.dossier.isEmpty()) {
            return erreur(QStringLiteral("un seul dossier à la fois"));
        } else if (const QString raison = pourquoiPasUnDossier(argument, nom); !raison.isEmpty()) {
            return erreur(raison);
        } else {
            // Made absolute so that it still names the same folder after a change of current
            // directory. It is never empty, which lets the test above use emptiness to mean that
            // no folder was given yet.
            ligne.dossier = QFileInfo(nom).absoluteFilePath();
        }
    }
    return ligne;
}
