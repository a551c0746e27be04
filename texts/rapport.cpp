#include "texts/rapport.h"

#include "texts/avis.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>

std::unique_ptr<QIODevice> numRapport;
QString cheminRapport;

namespace {

// Each report: its file, and whether a record takes a line of its own.
struct DescriptionDeRapport {
    Rapport rapport;
    const char* fichier;
    bool unEnregistrementParLigne;
};
constexpr DescriptionDeRapport rapports[] = {
    {Rapport::Introduction, "intro.txt", true}, {Rapport::Aide, "aide.txt", true},
    {Rapport::Triangle, "triangl.txt", false},  {Rapport::Croix, "croixl.txt", false},
    {Rapport::Velmira, "velmiral.txt", false},  {Rapport::Signification, "signif.txt", false},
};

const DescriptionDeRapport& description(Rapport rapport)
{
    for (const DescriptionDeRapport& d : rapports)
        if (d.rapport == rapport)
            return d;
    Q_UNREACHABLE();
}

// The report is created under its own name in the current directory only if
// that name is free: a file standing there (the user's, a directory, a link)
// is never emptied. Otherwise it goes to a fresh temporary file, and if even
// that fails, to memory, so the text still reaches the screen.
std::unique_ptr<QIODevice> creeFichierRapport(const QString& nom)
{
    auto fichier = std::make_unique<QFile>(nom);
    if (fichier->open(QIODevice::ReadWrite | QIODevice::NewOnly))
        return fichier;
    auto temporaire = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/velmira-XXXXXX.txt");
    if (temporaire->open())
        return temporaire;
    auto memoire = std::make_unique<QBuffer>();
    memoire->open(QIODevice::ReadWrite);
    return memoire;
}

// What the open report was given, kept beside the file: a disk that fills
// up, or a file that reads back other than written, must not cost the user
// the reading. The file is checked against it when the report is shown.
struct Ecrit {
    QByteArray octets;
    QString echec;  // why a write failed, if one did
};
Ecrit& ecrit()
{
    static Ecrit e;
    return e;
}

void ecris(const QString& texte)
{
    if (!numRapport)
        return;
    static QStringEncoder versCp1252("windows-1252");
    const QByteArray octets = versCp1252.encode(texte);
    ecrit().octets += octets;
    if (numRapport->write(octets) != octets.size() && ecrit().echec.isEmpty())
        ecrit().echec = numRapport->errorString();
}

void signaleEchec(const QFile* fichier, const QString& nom, QString raison)
{
    const QString ou = fichier ? QDir::toNativeSeparators(QFileInfo(fichier->fileName()).absoluteFilePath()) : nom;
    if (raison.isEmpty())
        raison = QStringLiteral("relu autrement qu'écrit");
    avertis(QStringLiteral("rapport"),
            QStringLiteral("Le rapport « %1 » n'a pas pu être écrit ni relu (%2).\n"
                           "Le disque est peut-être plein. Le texte est affiché tout de même, "
                           "sans passer par le fichier.")
                .arg(ou, raison));
}

}  // namespace

QString fichierDuRapport(Rapport rapport)
{
    return QLatin1String(description(rapport).fichier);
}

bool unEnregistrementParLigne(const QString& fichier)
{
    for (const DescriptionDeRapport& d : rapports)
        if (fichier == QLatin1String(d.fichier))
            return d.unEnregistrementParLigne;
    return false;
}

void ouvreRapport(Rapport rapport)
{
    cheminRapport = fichierDuRapport(rapport);
    numRapport = creeFichierRapport(cheminRapport);
    ecrit() = {};
}

void ecrireLigne(const QString& texte)
{
    ecris(texte + QStringLiteral("\r\n"));
}
void ecrireTexte(const QString& texte)
{
    ecris(texte);
}
void sautLigne()
{
    ecris(QStringLiteral("\r\n"));
}

QString termineRapport(Rapport type)
{
    if (!numRapport)
        return {};
    const QString nom = fichierDuRapport(type);
    std::unique_ptr<QIODevice> rapport = std::move(numRapport);
    auto* fichier = qobject_cast<QFile*>(rapport.get());
    if (fichier && !fichier->flush() && ecrit().echec.isEmpty())
        ecrit().echec = fichier->errorString();
    QByteArray octets = rapport->seek(0) ? rapport->readAll() : QByteArray();
    if (!ecrit().echec.isEmpty() || octets != ecrit().octets) {
        signaleEchec(fichier, nom, ecrit().echec);
        octets = ecrit().octets;
    }
    ecrit() = {};
    rapport->close();
    if (fichier)
        fichier->remove();

    // Line by line, each line reaches the box followed by CR LF: the same as
    // the whole content with a closing CR LF added when the last line lacks it.
    if (octets.isEmpty())
        return {};
    QStringDecoder depuisCp1252("windows-1252");
    QString lignes = depuisCp1252.decode(octets);
    if (!lignes.endsWith(QStringLiteral("\r\n")))
        lignes += QStringLiteral("\r\n");
    return lignes;
}
