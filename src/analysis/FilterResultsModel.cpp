/*
 * Serves a shared result set to the numbered results grid, swapping the whole set between model
 * resets.
 */
#include "FilterResultsModel.h"

namespace px {

FilterResultsModel::FilterResultsModel(QObject* parent)
    : NumberedRowsModel({"No.", "Name", "Type", "Mobile", "Email"}, parent) {}

void FilterResultsModel::setResults(std::shared_ptr<const FilterResults> results) {
    beginResetModel();
    results_ = std::move(results);
    endResetModel();
}

QString FilterResultsModel::cellText(int row, int column) const {
    // Grid column 1 (Name) reads results column 0, because the No. column comes first.
    return results_->text(row, FilterResults::Column(column - 1));
}

} // namespace px
