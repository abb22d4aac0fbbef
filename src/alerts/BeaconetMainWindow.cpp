#include "BeaconetMainWindow.h"

#include "MeetingAlertsWindow.h"
#include "TrayIcon.h"
#include "platform/Platform.h"
#include "reminders/RemindersWindow.h"

namespace px {

namespace {

// Modal to the user, without a loop of its own: the timer that shows it returns at once.
void keepOnTopAndModal(QDialog& window) {
    window.setWindowModality(Qt::ApplicationModal);
    window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// Shows the window, or when it is open already gives it its new label; either way it
// comes to the front.
template <typename Window> void present(Window& window) {
    if (window.isVisible())
        window.setLabelForShow();
    else
        window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

BeaconetMainWindow::BeaconetMainWindow()
    : reminders_(std::make_unique<RemindersWindow>()),
      alerts_(std::make_unique<MeetingAlertsWindow>()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    reminders_->setMoment(RemindersWindow::Moment::TimeOfDay);
    keepOnTopAndModal(*reminders_);
    keepOnTopAndModal(*alerts_);
    tray_ = makeBeaconetTrayIcon(this);
}

BeaconetMainWindow::~BeaconetMainWindow() = default;

void BeaconetMainWindow::hideMainWindow() {
    hide();
}

void BeaconetMainWindow::showReminders(const std::vector<Reminder>& reminders) {
    reminders_->setReminders(reminders);
    present(*reminders_);
}

void BeaconetMainWindow::closeReminders() {
    if (reminders_->isVisible())
        reminders_->close();
}

void BeaconetMainWindow::showAlerts(const std::vector<Alert>& alerts) {
    alerts_->setAlerts(alerts);
    present(*alerts_);
}

void BeaconetMainWindow::closeAlerts() {
    if (alerts_->isVisible())
        alerts_->close();
}

void BeaconetMainWindow::showFailure(const QString& message) {
    messageBoxes().show(MessageKind::Error, message);
}

} // namespace px
