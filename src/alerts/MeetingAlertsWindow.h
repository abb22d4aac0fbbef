#pragma once

#include "Alert.h"

#include <QDialog>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace px {

class MeetingAlertsModel;

// "Alerts": the calendar events whose alert moment is the current minute. Beaconet keeps
// one for its whole run, fills it from its alert check and shows it without waiting for
// it to close. TMeetingAlertsForm
class MeetingAlertsWindow : public QDialog {
    Q_OBJECT
public:
    explicit MeetingAlertsWindow(QWidget* parent = nullptr);
    ~MeetingAlertsWindow() override;

    // Empties the grid, puts back its widths and headers, and lists these alerts in their
    // order.
    void setAlerts(std::vector<Alert> alerts);

    // Handlers.
    // Sets the label from "Alerts for" again, with the time of day. FormShow
    void setLabelForShow();

    // The number of alerts listed.
    int alertCount() const;
    // The grid cell under a position in grid's coordinates: {column, row} with the header
    // as row 0, {-1, -1} outside the cells.
    std::pair<int, int> cellAt(const QPoint& pos) const;
    // The text of a grid cell, the header row included.
    QString cellText(int column, int row) const;

    QLabel* label = nullptr;         // Label1
    QTableView* grid = nullptr;      // StringGrid1
    QPushButton* okButton = nullptr; // BitBtn1

protected:
    void showEvent(QShowEvent* event) override;

private:
    MeetingAlertsModel* model_ = nullptr;
};

} // namespace px
