#include "FilterResultsModel.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace px {

FilterResultsModel::FilterResultsModel(QObject* parent) : QAbstractTableModel(parent) {}

void FilterResultsModel::setResults(std::shared_ptr<const FilterResults> results) {
    beginResetModel();
    results_ = std::move(results);
    endResetModel();
}

int FilterResultsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return std::max(1, resultCount());
}

int FilterResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant FilterResultsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (row >= resultCount())
            return QString();
        if (column == 0)
            return QString::number(row + 1);
        return results_->text(row, FilterResults::Column(column - 1));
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

QVariant FilterResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const kHeaders[kColumns] = {"No.", "Name", "Type", "Mobile", "Email"};
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < kColumns ? QString::fromLatin1(kHeaders[section])
                                                  : QVariant();
    return section + 1;
}

Qt::ItemFlags FilterResultsModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace px
