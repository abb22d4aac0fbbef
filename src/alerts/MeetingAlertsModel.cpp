/*
 * Feeds Alert rows to the alerts grid: cellText maps columns 1 to 3 to times and subject, and any
 * other column to the minutes left.
 */
#include "MeetingAlertsModel.h"

namespace px {

MeetingAlertsModel::MeetingAlertsModel(QObject* parent)
    : NumberedRowsModel({"No.", "Start time", "End time", "Subject", "Time left (min)"}, parent) {}

void MeetingAlertsModel::setAlerts(std::vector<Alert> alerts) {
    beginResetModel();
    alerts_ = std::move(alerts);
    endResetModel();
}

QString MeetingAlertsModel::cellText(int row, int column) const {
    const Alert& alert = alerts_[size_t(row)];
    switch (column) {
    case 1:
        return alert.startTime;
    case 2:
        return alert.endTime;
    case 3:
        return alert.subject;
    default:
        // Reached for column 4; an alert without ReminderBefore shows an empty cell.
        return alert.minutesLeft ? QString::number(*alert.minutesLeft) : QString();
    }
}

} // namespace px
