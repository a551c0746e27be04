// Fuzz target for the text database lookup. The input is a key (4 bytes,
// little-endian), a layout byte, then the database itself. Besides the
// sanitizers' own checks, any read outside the file's whole records stops
// the run.

#include "texts/baseTextes.h"
#include "texts/ligneTexte.h"
#include "texts/rapport.h"

#include <QBuffer>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>

namespace {

class BaseSurveillee : public QBuffer {
public:
    explicit BaseSurveillee(QByteArray* octets) : QBuffer(octets) { }

protected:
    qint64 readData(char* donnees, qint64 taille) override
    {
        const qint64 fin = size() / tailleLigne * tailleLigne;
        if (pos() < 0 || pos() + taille > fin)
            std::abort();
        return QBuffer::readData(donnees, taille);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    if (taille < 5)
        return 0;
    const qint32 cle = qFromLittleEndian<qint32>(donnees);
    const bool uneLigneParEnregistrement = donnees[4] & 1;
    QByteArray octets(reinterpret_cast<const char*>(donnees + 5), qsizetype(taille - 5));
    BaseSurveillee base(&octets);
    base.open(QIODevice::ReadOnly | QIODevice::Unbuffered);

    auto memoire = std::make_unique<QBuffer>();
    memoire->open(QIODevice::ReadWrite);
    FichierRapport rapport(uneLigneParEnregistrement ? rapportAide : rapportSignification, std::move(memoire));
    ecritCle(rapport, base, cle);
    rapport.termine();
    return 0;
}
