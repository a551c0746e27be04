#include "texts/rechercheBase.h"

#include <cmath>
#include <optional>

namespace {

using Jugement = MemoireDeBase::Jugement;

// Damage this near a probe is found by widening one read around it; further
// on, by single probes.
constexpr qint64 rayonProche = 32;  // records
// What a memory may hold, about 4 MB; full, it starts again.
constexpr qsizetype plusDeJugements = 1 << 16;

// Judges records premier..dernier (within 1..n) with one read of the window
// one record wider on each side, unless all are judged already. A record is
// sound when it can point the search's way: a possible line number, and a
// key in order with its neighbours'. A key damaged where the search probes
// would otherwise send it the wrong way, and lose half the texts. False on a
// short read.
bool jugeFenetre(const LectureDeBase& lis, qint64 n, qint64 premier, qint64 dernier, MemoireDeBase& memoire)
{
    premier = qMax<qint64>(1, premier);
    dernier = qMin(n, dernier);
    bool connus = true;
    for (qint64 r = premier; r <= dernier && connus; ++r)
        connus = memoire.jugement(r) != nullptr;
    if (connus)
        return true;
    const qint64 debut = qMax<qint64>(1, premier - 1), fin = qMin(n, dernier + 1);
    QByteArray octets((fin - debut + 1) * tailleLigne, Qt::Uninitialized);
    if (lis((debut - 1) * tailleLigne, octets.data(), octets.size()) != octets.size())
        return false;
    const auto ligne = [&](qint64 r) { return lisLigneTexte(octets.constData() + (r - debut) * tailleLigne); };
    memoire.faisPlace(dernier - premier + 1);
    for (qint64 r = premier; r <= dernier; ++r) {
        const ligneTexte l = ligne(r);
        const bool saine = numeroDeLignePossible(l.numLigne) && (r == 1 || ligne(r - 1).cle <= l.cle) &&
                           (r == n || l.cle <= ligne(r + 1).cle);
        memoire.retiens(r, {l.cle, l.numLigne, saine});
    }
    return true;
}

// A sound record found beside a damaged one; rank 0 for none.
struct Voisine {
    qint64 rang = 0;
    Jugement jugement;
};

// The sound record nearest `mid` on side `sens` (+1 or -1) within `rayon`
// and `borne` (the end of the range on that side), all of it judged.
Voisine plusProche(const MemoireDeBase& memoire, qint64 mid, int sens, qint64 rayon, qint64 borne)
{
    for (qint64 d = 1; d <= rayon && (borne - mid - sens * d) * sens >= 0; ++d)
        if (const Jugement* j = memoire.jugement(mid + sens * d); j->saine)
            return {mid + sens * d, *j};
    return {};
}

// Past `rayonProche`, towards `borne` on side `sens`: probes at doubling
// distances until one is sound, then bisects back to the first sound record
// after the last unsound one probed; records skipped on the way count as
// damaged. Nothing on a short read.
std::optional<Voisine> auLoin(const LectureDeBase& lis, qint64 n, qint64 mid, int sens, qint64 borne,
                              MemoireDeBase& memoire)
{
    const auto juge = [&](qint64 d) -> std::optional<Jugement> {
        if (!jugeFenetre(lis, n, mid + sens * d, mid + sens * d, memoire))
            return std::nullopt;
        return *memoire.jugement(mid + sens * d);
    };
    const qint64 jusquAuBout = (borne - mid) * sens;
    qint64 malsaine = rayonProche, d = 2 * rayonProche;
    std::optional<Jugement> trouvee;
    for (;; malsaine = d, d *= 2) {
        d = qMin(d, jusquAuBout);
        if (!(trouvee = juge(d)))
            return std::nullopt;
        if (trouvee->saine)
            break;
        if (d == jusquAuBout)
            return Voisine{};
    }
    while (d - malsaine > 1) {
        const qint64 m = malsaine + (d - malsaine) / 2;
        const std::optional<Jugement> j = juge(m);
        if (!j)
            return std::nullopt;
        if (j->saine) {
            d = m;
            trouvee = j;
        } else {
            malsaine = m;
        }
    }
    return Voisine{mid + sens * d, *trouvee};
}

// The sound records nearest the unsound `mid` within lo..hi, on its left
// and on its right; nothing on a short read.
std::optional<std::pair<Voisine, Voisine>> voisinesSaines(const LectureDeBase& lis, qint64 n, qint64 mid, qint64 lo,
                                                          qint64 hi, MemoireDeBase& memoire)
{
    std::optional<Voisine> gauche, droite;
    for (qint64 rayon = 2; rayon <= rayonProche && (!gauche || !droite); rayon *= 2) {
        if (!jugeFenetre(lis, n, qMax(lo, mid - rayon), qMin(hi, mid + rayon), memoire))
            return std::nullopt;
        if (const Voisine v = plusProche(memoire, mid, -1, rayon, lo); !gauche && (v.rang || mid - rayon <= lo))
            gauche = v;
        if (const Voisine v = plusProche(memoire, mid, +1, rayon, hi); !droite && (v.rang || mid + rayon >= hi))
            droite = v;
    }
    if (!gauche)
        gauche = auLoin(lis, n, mid, -1, lo, memoire);
    if (!droite)
        droite = auLoin(lis, n, mid, +1, hi, memoire);
    if (!gauche || !droite)
        return std::nullopt;
    return std::pair{*gauche, *droite};
}

// First record of the run, from the line number of the record the search
// landed on. A damaged line number (NaN, below 1, fractional, beyond the start
// of the file) still gives a start within 1..rang.
Arrivee arriveeA(qint64 rang, float numLigne)
{
    if (!(numLigne >= 1.0f))
        return {rang, rang};
    const double recul = std::floor(double(numLigne)) - 1.0;
    return {rang, recul >= double(rang - 1) ? 1 : rang - qint64(recul)};
}

}  // namespace

const MemoireDeBase::Jugement* MemoireDeBase::jugement(qint64 rang) const
{
    const auto trouve = jugements.constFind(rang);
    return trouve == jugements.cend() ? nullptr : &*trouve;
}

void MemoireDeBase::faisPlace(qsizetype nombre)
{
    if (jugements.size() + nombre > plusDeJugements)
        jugements.clear();
}

void MemoireDeBase::retiens(qint64 rang, const Jugement& jugement)
{
    jugements.insert(rang, jugement);
}

Arrivee trouveCle(const LectureDeBase& lis, qint64 n, qint64 cle, MemoireDeBase& memoire)
{
    qint64 lo = 1, hi = n;
    while (lo <= hi) {
        const qint64 mid = (lo + hi) / 2;
        if (!jugeFenetre(lis, n, mid, mid, memoire))
            return {};
        const Jugement ici = *memoire.jugement(mid);
        if (ici.saine) {
            if (ici.cle == cle)
                return arriveeA(mid, ici.numLigne);
            if (ici.cle < cle)
                lo = mid + 1;
            else
                hi = mid - 1;
            continue;
        }
        const auto voisines = voisinesSaines(lis, n, mid, lo, hi, memoire);
        if (!voisines)
            return {};
        const auto [gauche, droite] = std::pair{voisines->first.rang, voisines->second.rang};
        const Jugement avant = voisines->first.jugement, apres = voisines->second.jugement;
        // A sound record of the key is trusted first; the damaged record
        // holding it, only if there is none.
        if (gauche && avant.cle == cle)
            return arriveeA(gauche, avant.numLigne);
        if (droite && apres.cle == cle)
            return arriveeA(droite, apres.numLigne);
        if (ici.cle == cle)
            return arriveeA(mid, ici.numLigne);
        if (gauche && cle < avant.cle)
            hi = gauche - 1;
        else if (droite && cle > apres.cle)
            lo = droite + 1;
        else
            return {};  // where it would stand, the file is damaged
    }
    return {};
}
