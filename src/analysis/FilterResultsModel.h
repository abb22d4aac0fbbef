#pragma once

#include "ContactFilter.h"
#include "controls/NumberedRowsModel.h"

#include <memory>

namespace px {

// The results grid of the filters window: numbered rows of name, type, mobile and
// e-mail.
class FilterResultsModel : public NumberedRowsModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;
    static constexpr int kEmailColumn = 4;

    explicit FilterResultsModel(QObject* parent = nullptr);

    // Shows the results; nullptr empties the grid to its one empty row.
    void setResults(std::shared_ptr<const FilterResults> results);
    int resultCount() const { return results_ ? results_->count() : 0; }

protected:
    int listedRows() const override { return resultCount(); }
    QString cellText(int row, int column) const override;

private:
    std::shared_ptr<const FilterResults> results_;
};

} // namespace px
