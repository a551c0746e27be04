#pragma once
// The journal's list as the window shows it: one row per reading, newest
// first, with its date, spread, cards and question. Rows are read a page at
// a time as the view scrolls to them: a journal of a hundred thousand
// readings shows its first page at once.

#include "journal/journal.h"

#include <QAbstractTableModel>
#include <functional>

class ModeleDuJournal : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    enum Colonne { Date, ColonneTirage, Lames, Question, NombreDeColonnes };

    // `nombre` from the `debut`th, or nothing when they cannot be read.
    using Page = std::function<std::optional<QList<EntreeDuJournal>>(int debut, int nombre)>;
    static constexpr int lignesParPage = 200;

    // The rows of another search, `total` in all, read through `page`; the
    // first page at once. False when that page could not be read.
    bool remplace(int total, Page page);
    const EntreeDuJournal& entree(int ligne) const { return lignes[ligne]; }
    // The row of a reading, or -1.
    int ligneDe(qint64 id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    QList<EntreeDuJournal> lignes;
    Page page;
    int total = 0;
};
