#pragma once

#include "Alert.h"

#include <QAbstractTableModel>
#include <vector>

namespace px {

// The alerts grid: the header row is the view's header, row r of the model is grid row
// r + 1. Column 0 numbers the alerts, then start time, end time, subject and the minutes
// left until the start. With no alert the grid still shows one empty row.
class MeetingAlertsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumns = 5;

    explicit MeetingAlertsModel(QObject* parent = nullptr);

    // Shows these alerts in place of the ones before; none empties the grid to its one
    // empty row.
    void setAlerts(std::vector<Alert> alerts);
    const std::vector<Alert>& alerts() const { return alerts_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<Alert> alerts_;
};

} // namespace px
