#include "DataSetModel.h"

namespace px {

DataSetModel::DataSetModel(DataSet* dataSet, const QStringList& fields, QObject* parent)
    : QAbstractTableModel(parent), dataSet_(dataSet), fields_(fields), titles_(fields) {
    rows_ = dataSet->active() ? dataSet->recordCount() : 0;
    connect(dataSet, &DataSet::rowsReset, this, &DataSetModel::reset);
    connect(dataSet, &DataSet::currentChanged, this, [this](int row) {
        if (dataSet_ && dataSet_->recordCount() != rows_)
            reset();
        emit currentRowChanged(row);
    });
    connect(dataSet, &DataSet::valuesChanged, this, [this] {
        if (!dataSet_ || !dataSet_->active())
            return;
        if (dataSet_->recordCount() != rows_) {
            reset();
            return;
        }
        const int row = dataSet_->currentIndex();
        if (row >= 0 && row < rows_ && !fields_.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(fields_.size()) - 1));
    });
    for (int c = 0; c < fields.size(); ++c)
        if (dataSet->active() && dataSet->hasField(fields[c]))
            titles_[c] = dataSet->fieldLabel(fields[c]);
    // The lookup columns show what their sources hold, which may open or be read again
    // after the rows were shown.
    connect(dataSet, &DataSet::lookupsChanged, this, &DataSetModel::showLookupsAgain);
}

void DataSetModel::showLookupsAgain() {
    if (!dataSet_ || !dataSet_->active() || rows_ == 0)
        return;
    int first = -1, last = -1;
    for (int c = 0; c < fields_.size(); ++c)
        if (dataSet_->hasField(fields_[c]) && dataSet_->isLookup(fields_[c])) {
            if (first < 0)
                first = c;
            last = c;
        }
    if (first >= 0)
        emit dataChanged(index(0, first), index(rows_ - 1, last));
}

void DataSetModel::reset() {
    beginResetModel();
    rows_ = dataSet_ && dataSet_->active() ? dataSet_->recordCount() : 0;
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fields_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !dataSet_ || !dataSet_->active() || index.row() >= rows_)
        return {};
    const QString& field = fields_[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return dataSet_->displayTextAt(index.row(), field);
    case Qt::EditRole:
        return dataSet_->valueAt(index.row(), field);
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A title cut short in a narrow column is read whole in its tip.
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal)
        return titles_.value(section);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return titles_.value(section);
    return section + 1;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (dataSet_ && dataSet_->active() && !dataSet_->isLookup(fields_[index.column()]))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !dataSet_ ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Moving saves a row in edit, so a second cell of the same row must not move. A row
    // being inserted is not in the view yet: any cell shown belongs to another row.
    if (dataSet_->state() == DataSetState::Insert || dataSet_->currentIndex() != index.row())
        dataSet_->moveTo(index.row());
    dataSet_->edit();
    dataSet_->setValue(fields_[index.column()], value);
    return true;
}

void DataSetModel::setTitle(int column, const QString& title) {
    if (column < 0 || column >= titles_.size())
        return;
    titles_[column] = title;
    // The column's title is what the user calls the field: messages about it say so.
    if (dataSet_ && !title.isEmpty())
        dataSet_->setFieldLabel(fields_[column], title);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

int DataSetModel::currentRow() const {
    return dataSet_ ? dataSet_->currentIndex() : -1;
}

void DataSetModel::setCurrentRow(int row) {
    if (dataSet_ && dataSet_->active() && row >= 0 && row < rows_)
        dataSet_->moveTo(row);
}

} // namespace px
