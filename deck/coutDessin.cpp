#include "deck/coutDessin.h"

#include <algorithm>

namespace {
constexpr qint64 enCours = -2;
constexpr qint64 inconnu = -1;
}  // namespace

void CoutDuDessin::ouvre(QStringView id)
{
    const int indice = int(elements.size());
    elements.append(Element{});
    ouverts.append(indice);
    // The first element of a name is the one a reference finds, as the
    // renderer does.
    if (!id.isEmpty() && !ids.contains(id.toString()))
        ids.insert(id.toString(), indice);
}

void CoutDuDessin::ajoute(qint64 cout)
{
    if (!ouverts.isEmpty())
        elements[ouverts.last()].propre += cout;
}

void CoutDuDessin::refere(QStringView id)
{
    if (!ouverts.isEmpty() && !id.isEmpty())
        references.append({ouverts.last(), id.toString()});
}

void CoutDuDessin::ferme()
{
    if (!ouverts.isEmpty())
        elements[ouverts.takeLast()].fin = int(elements.size());
}

qint64 CoutDuDessin::total(qint64 plafond) const
{
    if (elements.isEmpty())
        return 0;
    QList<qint64> connus(elements.size(), inconnu);
    return coutDe(0, plafond, connus);
}

// An element draws itself, its descendants (the elements from it to its
// end) and whatever any of them refers to. Each element's cost is counted
// once and remembered, so the count takes time in proportion to the
// elements times the references, whatever they expand to.
qint64 CoutDuDessin::coutDe(int element, qint64 plafond, QList<qint64>& connus) const
{
    if (connus[element] == enCours)
        return plafond + 1;
    if (connus[element] != inconnu)
        return connus[element];
    connus[element] = enCours;
    const int fin = elements[element].fin > element ? elements[element].fin : int(elements.size());
    qint64 cout = 0;
    for (int i = element; i < fin && cout <= plafond; ++i)
        cout += elements[i].propre;
    const auto premiere = std::lower_bound(references.begin(), references.end(), element,
                                           [](const Reference& r, int e) { return r.depuis < e; });
    for (auto r = premiere; r != references.end() && r->depuis < fin && cout <= plafond; ++r)
        if (const auto cible = ids.constFind(r->id); cible != ids.constEnd())
            cout += coutDe(*cible, plafond, connus);
    connus[element] = std::min(cout, plafond + 1);
    return connus[element];
}
