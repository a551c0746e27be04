#include "deck/travailGif.h"

#include <array>
#include <cstdint>

namespace {

// The bytes of a GIF stream, read forward; any read past the end marks the
// stream as cut short and yields zeros.
class Flux {
public:
    explicit Flux(QByteArrayView donnees) : octets(donnees) { }
    bool coupe() const { return depasse; }
    int octet()
    {
        if (position >= octets.size()) {
            depasse = true;
            return 0;
        }
        return quint8(octets[position++]);
    }
    int mot()
    {
        const int bas = octet();
        return bas | (octet() << 8);
    }
    void saute(qsizetype n)
    {
        if (n > octets.size() - position) {
            depasse = true;
            position = octets.size();
        } else {
            position += n;
        }
    }
    // Sub-blocks: a length byte, that many bytes, until a zero length.
    void sauteLesBlocs()
    {
        for (int n = octet(); n != 0 && !depasse; n = octet())
            saute(n);
    }
    QByteArrayView bloc(int n)
    {
        if (n > octets.size() - position) {
            depasse = true;
            position = octets.size();
            return {};
        }
        const QByteArrayView morceau = octets.sliced(position, n);
        position += n;
        return morceau;
    }

private:
    QByteArrayView octets;
    qsizetype position = 0;
    bool depasse = false;
};

// Counts what the LZW codes of a picture's data sub-blocks unpack to, as a
// GIF decoder builds its table: only each entry's length is kept.
class CompteurLzw {
public:
    explicit CompteurLzw(int tailleDepart)
        : effacement(1 << tailleDepart), fin(effacement + 1), tailleMinimale(tailleDepart)
    {
        longueurs.fill(1);
        efface();
    }
    enum Etat { EnCours, Termine, Faux };
    // Feeds one sub-block; `plafond` stops the count early.
    Etat lis(QByteArrayView bloc, qint64& produits, qint64 plafond)
    {
        for (const char c : bloc) {
            reserve |= std::uint32_t(quint8(c)) << bits;
            bits += 8;
            while (bits >= taille) {
                const int code = int(reserve & ((1u << taille) - 1));
                reserve >>= taille;
                bits -= taille;
                const Etat etat = code_(code, produits);
                if (etat != EnCours)
                    return etat;
                if (produits > plafond)
                    return Termine;
            }
        }
        return EnCours;
    }

private:
    void efface()
    {
        suivant = fin + 1;
        taille = tailleMinimale + 1;
        precedent = -1;
    }
    Etat code_(int code, qint64& produits)
    {
        // A clear code unpacks to nothing, yet the decoder spends its time
        // on it: counted as one, a file made of clear codes weighs what it
        // costs, not nothing.
        if (code == effacement) {
            ++produits;
            efface();
            return EnCours;
        }
        if (code == fin)
            return Termine;
        int longueur = 0;
        if (precedent < 0) {
            if (code >= effacement)
                return Faux;
            longueur = 1;
        } else if (code < suivant) {
            longueur = longueurs[code];
        } else if (code == suivant) {
            longueur = longueurs[precedent] + 1;
        } else {
            return Faux;
        }
        produits += longueur;
        if (precedent >= 0 && suivant < tailleTable) {
            longueurs[suivant] = longueurs[precedent] + 1;
            ++suivant;
            if (suivant == (1 << taille) && taille < 12)
                ++taille;
        }
        precedent = code;
        return EnCours;
    }

    static constexpr int tailleTable = 4096;
    std::array<int, tailleTable> longueurs{};
    const int effacement;
    const int fin;
    const int tailleMinimale;
    int suivant = 0;
    int taille = 0;
    int precedent = -1;
    std::uint32_t reserve = 0;
    int bits = 0;
};

int tailleDeTable(int champ)
{
    return 3 * (1 << ((champ & 0x07) + 1));
}

}  // namespace

TravailGif mesureTravailGif(QByteArrayView octets, qint64 plafond)
{
    TravailGif travail;
    if (!octets.startsWith("GIF87a") && !octets.startsWith("GIF89a"))
        return travail;
    Flux flux(octets);
    flux.saute(6 + 4);  // signature, logical screen size
    const int ecran = flux.octet();
    flux.saute(2);
    if (ecran & 0x80)
        flux.saute(tailleDeTable(ecran));
    while (!flux.coupe()) {
        const int genre = flux.octet();
        if (genre == 0x21) {  // an extension: its label, then its sub-blocks
            flux.octet();
            flux.sauteLesBlocs();
            continue;
        }
        if (genre != 0x2C)  // the trailer, or anything else, before any picture
            return travail;
        flux.saute(4);  // the frame's place
        const qint64 largeur = flux.mot();
        const qint64 hauteur = flux.mot();
        const int champs = flux.octet();
        if (champs & 0x80)
            flux.saute(tailleDeTable(champs));
        const int tailleMinimale = flux.octet();
        if (flux.coupe() || tailleMinimale < 1 || tailleMinimale > 11)
            return travail;
        travail.pointsDeclares = largeur * hauteur;
        CompteurLzw compteur(tailleMinimale);
        CompteurLzw::Etat etat = CompteurLzw::EnCours;
        for (int n = flux.octet(); n != 0 && !flux.coupe(); n = flux.octet()) {
            const QByteArrayView bloc = flux.bloc(n);
            if (etat == CompteurLzw::EnCours)
                etat = compteur.lis(bloc, travail.pointsProduits, plafond);
            if (travail.pointsProduits > plafond) {
                travail.verdict = TravailGif::Demesure;
                return travail;
            }
            if (etat == CompteurLzw::Faux)
                return travail;
        }
        if (flux.coupe())
            return travail;
        travail.verdict = TravailGif::Mesure;
        return travail;
    }
    return travail;
}
