#pragma once
// What a drawing costs to draw, counted from its elements before anything is
// drawn. A few kilobytes of <use> that refer to groups that refer to groups
// draw millions of shapes: each reference counts as all that it draws,
// through every level, a path by its segments and a text by its letters.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

class CoutDuDessin {
public:
    // An element opens inside the one opened last and not yet closed.
    void ouvre(QStringView id);
    // What drawing the open element costs of its own (its segments, its letters).
    void ajoute(qint64 cout);
    // The open element draws the element named `id` too.
    void refere(QStringView id);
    void ferme();

    // What the whole drawing costs, counted up to `plafond + 1` at most: a
    // reference that leads back to itself costs more than any plafond.
    qint64 total(qint64 plafond) const;

private:
    qint64 coutDe(int element, qint64 plafond, QList<qint64>& connus) const;

    struct Element {
        qint64 propre = 1;  // every element counts once
        int fin = 0;        // the index after its last descendant
    };
    struct Reference {
        int depuis;  // the element that refers
        QString id;
    };
    QList<Element> elements;
    QList<int> ouverts;
    QHash<QString, int> ids;
    QList<Reference> references;  // in the order of the elements that refer
};
