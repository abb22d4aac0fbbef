/*
 * Shows a list of alerts in a text-list dialog. The constructor parents a MeetingAlertsModel to
 * the inherited grid, shows it and starts with no alerts, setAlerts refills it, and the label's
 * moment is the current time of day in the long regional format.
 */
#include "MeetingAlertsWindow.h"

#include "MeetingAlertsModel.h"
#include "controls/TextGrid.h"
#include "platform/Platform.h"

#include <QTableView>

namespace px {

namespace {

constexpr int kColumnWidths[MeetingAlertsModel::kColumns] = {25, 75, 75, 200, 75};
// The five columns whole beside a vertical scroll bar, and six rows.
constexpr QSize kClientSize(488, 200);

} // namespace

MeetingAlertsWindow::MeetingAlertsWindow(QWidget* parent)
    : TextListDialog(QStringLiteral("MeetingAlertsForm"), QStringLiteral("Alerts"), kClientSize,
                     QStringLiteral("Alerts for"), parent) {
    model_ = new MeetingAlertsModel(grid);
    showModel(*model_);
    setAlerts({});
}

MeetingAlertsWindow::~MeetingAlertsWindow() = default;

void MeetingAlertsWindow::setAlerts(std::vector<Alert> alerts) {
    // The model is emptied before the widths and headers are reset, so the grid is reset while it
    // holds no rows.
    model_->setAlerts({});
    resetTextGrid(*grid, kColumnWidths);
    model_->setAlerts(std::move(alerts));
}

int MeetingAlertsWindow::alertCount() const {
    return int(model_->alerts().size());
}

QString MeetingAlertsWindow::labelMoment() const {
    return px::regional().formatLongTime(px::clock().now().time());
}

} // namespace px
