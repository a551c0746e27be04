/*
 * Reduces a picture to at most 256 colours in two passes. coupeMediane makes the palette by
 * cutting the pixels into boxes and averaging each one; diffuse then picks an entry for each pixel
 * and passes the error on to its neighbours. The palette must be set on the indexed image before
 * diffuse runs, since it is read from there.
 */
#include "tools/quantification.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace {

using Couleur = std::array<int, 3>;

Couleur composantes(QRgb c)
{
    return {qRed(c), qGreen(c), qBlue(c)};
}

// A box of the colour space: the pixels it holds, split at the median of
// its widest side until there are as many boxes as palette entries.
struct Boite {
    // A range within the vector of coupeMediane, which may be reordered inside a box but must not
    // be resized while boxes exist.
    std::vector<Couleur>::iterator debut, fin;
    int axe = 0;
    int etendue = 0;
};

Boite mesure(std::vector<Couleur>::iterator debut, std::vector<Couleur>::iterator fin)
{
    Boite boite{debut, fin};
    for (int axe = 0; axe < 3; ++axe) {
        const auto [bas, haut] =
            std::minmax_element(debut, fin, [axe](const Couleur& a, const Couleur& b) { return a[axe] < b[axe]; });
        // Strictly greater, so on a tie the first axis stays; a box of one single colour keeps a
        // spread of 0.
        if ((*haut)[axe] - (*bas)[axe] > boite.etendue)
            boite = {debut, fin, axe, (*haut)[axe] - (*bas)[axe]};
    }
    return boite;
}

QList<QRgb> coupeMediane(std::vector<Couleur> points, int entrees)
{
    std::vector<Boite> boites{mesure(points.begin(), points.end())};
    while (int(boites.size()) < entrees) {
        // The box with the widest spread, weighted by how many pixels it holds.
        const auto poids = [](const Boite& b) { return double(b.etendue) * double(b.fin - b.debut); };
        const auto plus = std::max_element(boites.begin(), boites.end(),
                                           [&](const Boite& a, const Boite& b) { return poids(a) < poids(b); });
        // The heaviest box has no spread, so none can be split: the picture has fewer colours than
        // entries, and the palette stays shorter.
        if (plus->etendue == 0)
            break;
        // A copy, because the box's slot is overwritten by its lower half before the upper half is
        // measured. A spread above 0 means at least two pixels, so neither half is empty.
        const Boite boite = *plus;
        const auto milieu = boite.debut + (boite.fin - boite.debut) / 2;
        std::nth_element(boite.debut, milieu, boite.fin,
                         [&](const Couleur& a, const Couleur& b) { return a[boite.axe] < b[boite.axe]; });
        *plus = mesure(boite.debut, milieu);
        boites.push_back(mesure(milieu, boite.fin));
    }
    QList<QRgb> palette;
    for (const Boite& b : boites) {
        std::array<qint64, 3> somme{};
        for (auto it = b.debut; it != b.fin; ++it)
            for (int k = 0; k < 3; ++k)
                somme[k] += (*it)[k];
        // Adding n / 2 rounds to the nearest: a sum of 11 over 4 pixels gives 13 / 4 = 3, not 2.
        const qint64 n = b.fin - b.debut;
        palette << qRgb(int((somme[0] + n / 2) / n), int((somme[1] + n / 2) / n), int((somme[2] + n / 2) / n));
    }
    return palette;
}

// The palette entry nearest a colour, remembered: a card repeats its colours.
class PlusProche {
public:
    explicit PlusProche(const QList<QRgb>& p) : palette(p) { }
    int operator()(const Couleur& c)
    {
        const QRgb cle = qRgb(c[0], c[1], c[2]);
        if (const auto it = connues.constFind(cle); it != connues.constEnd())
            return *it;
        int meilleure = 0;
        int distance = INT_MAX;
        for (int i = 0; i < palette.size(); ++i) {
            const Couleur p = composantes(palette[i]);
            const int d = (p[0] - c[0]) * (p[0] - c[0]) + (p[1] - c[1]) * (p[1] - c[1]) + (p[2] - c[2]) * (p[2] - c[2]);
            // On equal distances the lowest index wins.
            if (d < distance) {
                distance = d;
                meilleure = i;
            }
        }
        connues.insert(cle, meilleure);
        return meilleure;
    }

private:
    const QList<QRgb> palette;
    QHash<QRgb, int> connues;
};

// Floyd-Steinberg: each pixel's error goes to the pixels not yet chosen,
// 7/16 right, 3/16 below left, 5/16 below, 1/16 below right.
void diffuse(const QImage& source, QImage& indexee)
{
    PlusProche plusProche(indexee.colorTable());
    const int w = source.width();
    // Errors are kept in sixteenths, with pixel x at index x + 1. The spare cell at either end
    // takes what falls outside the row, so the edges need no test.
    std::vector<std::array<int, 3>> erreur(size_t(w + 2)), suivante(size_t(w + 2));
    for (int y = 0; y < source.height(); ++y) {
        std::fill(suivante.begin(), suivante.end(), std::array<int, 3>{});
        const auto* ligne = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* sortie = indexee.scanLine(y);
        for (int x = 0; x < w; ++x) {
            Couleur voulue = composantes(ligne[x]);
            // A pixel wanted at 100 and given 90 leaves 10: its right neighbour receives 70
            // sixteenths, which adds 4 here. The clamp keeps the sum a valid component.
            for (int k = 0; k < 3; ++k)
                voulue[k] = std::clamp(voulue[k] + erreur[size_t(x + 1)][k] / 16, 0, 255);
            const int i = plusProche(voulue);
            sortie[x] = uchar(i);
            const Couleur prise = composantes(indexee.color(i));
            for (int k = 0; k < 3; ++k) {
                const int e = voulue[k] - prise[k];
                erreur[size_t(x + 2)][k] += 7 * e;
                suivante[size_t(x)][k] += 3 * e;
                suivante[size_t(x + 1)][k] += 5 * e;
                suivante[size_t(x + 2)][k] += e;
            }
        }
        // The row below becomes the current one; the old row is cleared at the top of the loop.
        std::swap(erreur, suivante);
    }
}

}  // namespace

QImage quantifie(const QImage& carte)
{
    const QImage source = carte.convertToFormat(QImage::Format_RGB32);
    std::vector<Couleur> points;
    points.reserve(size_t(source.width()) * size_t(source.height()));
    for (int y = 0; y < source.height(); ++y) {
        const auto* ligne = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            points.push_back(composantes(ligne[x]));
    }
    QImage indexee(source.size(), QImage::Format_Indexed8);
    indexee.setColorTable(coupeMediane(std::move(points), 256));
    diffuse(source, indexee);
    return indexee;
}
