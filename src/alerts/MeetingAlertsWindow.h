#pragma once

#include "Alert.h"
#include "controls/TextListDialog.h"

#include <vector>

namespace px {

class MeetingAlertsModel;

// "Alerts": the calendar events whose alert moment has come. Beaconet keeps one for its
// whole run, fills it from its alert check and shows it without waiting for it to close.
// TMeetingAlertsForm
class MeetingAlertsWindow : public TextListDialog {
    Q_OBJECT
public:
    explicit MeetingAlertsWindow(QWidget* parent = nullptr);
    ~MeetingAlertsWindow() override;

    // Empties the grid, puts back its widths and headers, and lists these alerts in their
    // order.
    void setAlerts(std::vector<Alert> alerts);
    // The number of alerts listed.
    int alertCount() const;

protected:
    // The time of day.
    QString labelMoment() const override;

private:
    MeetingAlertsModel* model_ = nullptr;
};

} // namespace px
