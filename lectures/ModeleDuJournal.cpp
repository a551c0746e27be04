/*
 * Feeds a view with the journal's rows and lets them grow page by page. remplace installs a
 * search's first rows and the function that fetches more; demandeLaSuite calls it with the row
 * count as offset, and ajoute appends what comes back. liste numbers the searches and pageDemandee
 * marks a request under way, so answers neither mix nor overlap.
 */
#include "lectures/ModeleDuJournal.h"
#include "spreads/tirages.h"

void ModeleDuJournal::remplace(int nombre, QList<EntreeDuJournal> premieres, Page suite)
{
    beginResetModel();
    ++liste;
    // An older search's late answer is dropped without reaching ajoute, so the flag must be
    // cleared here or no further page would be asked for.
    pageDemandee = false;
    page = std::move(suite);
    lignes = std::move(premieres);
    total = std::max(nombre, int(lignes.size()));
    endResetModel();
}

void ModeleDuJournal::demandeLaSuite()
{
    if (pageDemandee || lignes.size() >= total || !page)
        return;
    pageDemandee = true;
    // A page of an earlier search, come late, is not this one's.
    page(int(lignes.size()), lignesParPage, [this, demandee = liste](const Lignes& suivantes) {
        if (demandee == liste)
            ajoute(suivantes);
    });
}

void ModeleDuJournal::ajoute(const Lignes& suivantes)
{
    pageDemandee = false;
    // A page that cannot be read, or a journal that shrank meanwhile, ends
    // the list where it stands.
    if (!suivantes || suivantes->isEmpty()) {
        // With total lowered to the rows held, demandeLaSuite asks nothing more until the next
        // remplace.
        total = int(lignes.size());
        return;
    }
    const int debut = int(lignes.size());
    // The last row is inclusive: 50 rows arriving after 200 are announced as 200 to 249.
    beginInsertRows({}, debut, debut + int(suivantes->size()) - 1);
    lignes += *suivantes;
    endInsertRows();
}

// Looks only through the rows loaded so far, so -1 may also mean a page not yet fetched.
int ModeleDuJournal::ligneDe(qint64 id) const
{
    for (qsizetype n = 0; n < lignes.size(); ++n)
        if (lignes[n].id == id)
            return int(n);
    return -1;
}

int ModeleDuJournal::rowCount(const QModelIndex& parent) const
{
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
    case ColonneTirage: return tirageNumero(e.typeTirage).nom;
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
