#pragma once

#include "ContactFilter.h"

#include <QAbstractTableModel>
#include <memory>

namespace px {

// The results grid of the filters window: the header row is the view's header, row r of
// the model is grid row r + 1. Column 0 numbers the results, columns 1 to 4 hold name,
// type, mobile and e-mail. With no result the grid still shows one empty row.
class FilterResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;
    static constexpr int kEmailColumn = 4;

    explicit FilterResultsModel(QObject* parent = nullptr);

    // Shows the results; nullptr empties the grid to its one empty row.
    void setResults(std::shared_ptr<const FilterResults> results);
    int resultCount() const { return results_ ? results_->count() : 0; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::shared_ptr<const FilterResults> results_;
};

} // namespace px
