/*
 * Gives read-only grids their shared table behaviour, so a subclass supplies only listedRows and
 * cellText. The view asks rowCount, columnCount, data and headerData. data fills column 0 with the
 * row numbers itself and calls cellText only for columns after 0 of a listed row.
 */
#include "NumberedRowsModel.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace px {

NumberedRowsModel::NumberedRowsModel(QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), titles_(std::move(titles)) {}

int NumberedRowsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // With no listed rows the model still reports one row, so the grid shows a blank line. data
    // returns an empty string for it, since row 0 is not below a listedRows() of 0.
    return std::max(1, listedRows());
}

int NumberedRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant NumberedRowsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (row >= listedRows())
            return QString();
        // Numbers count from 1: model row 0 shows "1", matching grid row 1 under the header.
        return column == 0 ? QString::number(row + 1) : cellText(row, column);
    case Qt::BackgroundRole:
        // The numbers column is fixed, drawn like the header.
        if (column == 0)
            return QBrush(QGuiApplication::palette().color(QPalette::Button));
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant NumberedRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < titles_.size() ? QVariant(titles_[section]) : QVariant();
    // Vertical sections are numbered from 1 as well, although the grid hides that header.
    return section + 1;
}

Qt::ItemFlags NumberedRowsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace px
