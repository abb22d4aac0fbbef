#pragma once

#include "DataSet.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

namespace px {

// A data set as a table model for grids: one column per field given, one row per row
// of the data set. It follows the data set's current row, and setCurrentRow moves it.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DataSetModel(DataSet* dataSet, const QStringList& fields, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Puts the row into edit first, as a data-aware control does.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    DataSet* dataSet() const { return dataSet_; }
    QString fieldAt(int column) const { return fields_.value(column); }
    void setTitle(int column, const QString& title);

    int currentRow() const;
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    QPointer<DataSet> dataSet_;
    QStringList fields_;
    QStringList titles_;
    int rows_ = 0;
    void reset();
    void showLookupsAgain();
};

} // namespace px
