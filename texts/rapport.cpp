/*
 * Carries a report from its first write to the text shown on screen. Each write goes both to a
 * device and to a copy in memory; termine reads the device back, compares it with the copy, and
 * falls back on the copy if they differ or a write failed. Ending the report gives up the device,
 * after which writes are ignored.
 */
#include "texts/rapport.h"

#include "texts/avis.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>

namespace {

// NewOnly makes the open fail when the name is taken, which leads to the temporary file and then
// to the memory buffer.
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

// An empty `raison` means no write reported an error, yet the content read back differed.
void signaleEchec(const QFile* fichier, const QString& nom, QString raison)
{
    const QString ou = fichier ? QDir::toNativeSeparators(QFileInfo(fichier->fileName()).absoluteFilePath()) : nom;
    if (raison.isEmpty())
        raison = QStringLiteral("relu autrement qu'écrit");
    avertis(QStringLiteral("rapport"),
            QStringLiteral("Le rapport « %1 » n'a pas pu être écrit ni relu (%2).\n"
                           "Le disque est peut-être plein. Le texte est affiché tout de même, "
                           "sans passer par le fichier.")
                .arg(ou, raison));
}

}  // namespace

// The members are initialised in the order they are declared, so cheminRapport is ready when
// creeFichierRapport reads it.
FichierRapport::FichierRapport(Rapport rapport)
    : type(rapport), cheminRapport(fichierDuRapport(rapport)), numRapport(creeFichierRapport(cheminRapport))
{
}

FichierRapport::FichierRapport(Rapport rapport, std::unique_ptr<QIODevice> appareil)
    : type(rapport), cheminRapport(fichierDuRapport(rapport)), numRapport(std::move(appareil))
{
}

// A report never ended is ended here to remove its file; its text is discarded.
FichierRapport::~FichierRapport()
{
    if (numRapport)
        termine();
}

void FichierRapport::ecris(const QString& texte)
{
    if (!numRapport)
        return;
    static QStringEncoder versCp1252("windows-1252");
    const QByteArray octets = versCp1252.encode(texte);
    // Kept before the write is tried, so the copy is complete even when the device takes only
    // part. Only the first error is recorded, as later ones may merely follow from it.
    ecrit += octets;
    if (numRapport->write(octets) != octets.size() && echec.isEmpty())
        echec = numRapport->errorString();
}

void FichierRapport::ecrireLigne(const QString& texte)
{
    ecris(texte + QStringLiteral("\r\n"));
}

void FichierRapport::ecrireTexte(const QString& texte)
{
    ecris(texte);
}

void FichierRapport::sautLigne()
{
    ecris(QStringLiteral("\r\n"));
}

QString FichierRapport::termine()
{
    if (!numRapport)
        return {};
    // Moving the device out leaves numRapport null: a second call returns an empty string, and the
    // destructor has nothing left to do.
    std::unique_ptr<QIODevice> rapport = std::move(numRapport);
    // Null for a memory buffer, which has no file to flush or remove.
    auto* fichier = qobject_cast<QFile*>(rapport.get());
    // QFile buffers its writes, so a full disk may show only at this flush.
    if (fichier && !fichier->flush() && echec.isEmpty())
        echec = fichier->errorString();
    QByteArray octets = rapport->seek(0) ? rapport->readAll() : QByteArray();
    if (!echec.isEmpty() || octets != ecrit) {
        signaleEchec(fichier, cheminRapport, echec);
        octets = ecrit;
    }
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
