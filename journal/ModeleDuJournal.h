#pragma once
// The journal's list as the window shows it: one row per reading, newest
// first, with its date, spread, cards and question.

#include "journal/journal.h"

#include <QAbstractTableModel>

class ModeleDuJournal : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void remplace(QList<EntreeDuJournal> entrees);
    const EntreeDuJournal& entree(int ligne) const { return lignes[ligne]; }
    // The row of a reading, or -1.
    int ligneDe(qint64 id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<EntreeDuJournal> lignes;
};
