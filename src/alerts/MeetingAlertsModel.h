#pragma once

#include "Alert.h"
#include "controls/NumberedRowsModel.h"

#include <vector>

namespace px {

// The alerts grid: numbered rows of start time, end time, subject and the minutes left
// until the start.
class MeetingAlertsModel : public NumberedRowsModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;

    explicit MeetingAlertsModel(QObject* parent = nullptr);

    // Shows these alerts in place of the ones before; none empties the grid to its one
    // empty row.
    void setAlerts(std::vector<Alert> alerts);
    const std::vector<Alert>& alerts() const { return alerts_; }

protected:
    int listedRows() const override { return int(alerts_.size()); }
    QString cellText(int row, int column) const override;

private:
    std::vector<Alert> alerts_;
};

} // namespace px
