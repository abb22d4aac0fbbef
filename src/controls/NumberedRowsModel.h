#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace px {

// The rows of a read-only text grid under fixed column titles: the header row is the
// view's header, row r of the model is grid row r + 1. Column 0 numbers the rows and is
// drawn like the header; with no row the grid still shows one empty row.
class NumberedRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex& parent = {}) const final;
    int columnCount(const QModelIndex& parent = {}) const final;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const final;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const final;
    Qt::ItemFlags flags(const QModelIndex& index) const final;

protected:
    // The first title is the numbers column's.
    NumberedRowsModel(QStringList titles, QObject* parent);

    // How many rows there are to list.
    virtual int listedRows() const = 0;
    // The text of a listed row's cell in columns 1 and after.
    virtual QString cellText(int row, int column) const = 0;

private:
    QStringList titles_;
};

} // namespace px
