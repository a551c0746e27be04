#pragma once
// The journal's list as the window shows it: one row per reading, newest
// first, with its date, spread, cards and question. Rows are read a page at
// a time, on the journal's thread, when the window asks as its list scrolls
// near its end: a journal of a hundred thousand readings shows its first
// page at once. (A view's own fetching asks at every layout, not as the
// user scrolls.)

#include "journal/journal.h"

#include <QAbstractTableModel>
#include <functional>

class ModeleDuJournal : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Colonne { Date, ColonneTirage, Lames, Question, NombreDeColonnes };

    // What the journal's thread answers for a page: the rows, or nothing
    // when they cannot be read.
    using Lignes = std::optional<QList<EntreeDuJournal>>;
    // Asks for `nombre` rows from the `debut`th, to be given to `recues`.
    using Page = std::function<void(int debut, int nombre, std::function<void(Lignes)> recues)>;
    static constexpr int lignesParPage = 200;

    // The rows of another search, `total` in all, the first ones given, the
    // rest asked through `page`.
    void remplace(int total, QList<EntreeDuJournal> premieres, Page page);
    const EntreeDuJournal& entree(int ligne) const { return lignes[ligne]; }
    // The row of a reading, or -1.
    int ligneDe(qint64 id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Asks for the next page, unless one is on its way or all are here.
    void demandeLaSuite();

private:
    void ajoute(const Lignes& suivantes);

    QList<EntreeDuJournal> lignes;
    Page page;
    int total = 0;
    int liste = 0;  // which search the rows belong to
    bool pageDemandee = false;
};
