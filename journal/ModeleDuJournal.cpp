/*
 * Serves a list of journal entries, held in memory, to Qt's views as a read-only table. remplace
 * swaps the whole list at once; the views then ask for counts, headings and cell text, which data
 * formats on demand.
 */
#include "journal/ModeleDuJournal.h"

namespace {
// The order must match the headings in headerData; NombreDeColonnes stays last, as it gives the
// count.
enum Colonne { Date, Tirage, Lames, Question, NombreDeColonnes };
}

void ModeleDuJournal::remplace(QList<EntreeDuJournal> entrees)
{
    // The swap must sit between these two calls, so that views drop indexes into the old rows.
    beginResetModel();
    lignes = std::move(entrees);
    endResetModel();
}

int ModeleDuJournal::ligneDe(qint64 id) const
{
    for (qsizetype n = 0; n < lignes.size(); ++n)
        if (lignes[n].id == id)
            return int(n);
    return -1;
}

int ModeleDuJournal::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(lignes.size());
}

int ModeleDuJournal::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NombreDeColonnes;
}

QVariant ModeleDuJournal::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const EntreeDuJournal& e = lignes[index.row()];
    switch (index.column()) {
    case Date: return e.quand.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    case Tirage: return nomDuTirage(e.typeTirage);
    case Lames: return e.cartes;
    case Question: return e.question;
    }
    return {};
}

QVariant ModeleDuJournal::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static const QString titres[] = {QStringLiteral("Date"), QStringLiteral("Tirage"), QStringLiteral("Lames"),
                                     QStringLiteral("Question")};
    return section >= 0 && section < NombreDeColonnes ? titres[section] : QVariant();
}
