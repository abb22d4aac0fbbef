#pragma once

#include "Beaconet.h"

#include <QWidget>
#include <memory>

namespace px {

class MeetingAlertsWindow;
class RemindersWindow;
class TrayIcon;

// Beaconet's main window (TForm1). It is never shown: it owns the reminders window, the
// alerts window and the tray icon, and shows the two windows for the timers. Each stays
// on top of other programs' windows, so that an alert never opens unseen behind them,
// and is modal to the user without holding up the timers.
class BeaconetMainWindow : public QWidget, public BeaconetWindows {
    Q_OBJECT
public:
    BeaconetMainWindow();
    ~BeaconetMainWindow() override;

    RemindersWindow& remindersWindow() const { return *reminders_; }
    MeetingAlertsWindow& alertsWindow() const { return *alerts_; }
    TrayIcon& trayIcon() const { return *tray_; }

    void hideMainWindow() override;
    void showReminders(const std::vector<Reminder>& reminders) override;
    void closeReminders() override;
    void showAlerts(const std::vector<Alert>& alerts) override;
    void closeAlerts() override;
    void showFailure(const QString& message) override;

private:
    std::unique_ptr<RemindersWindow> reminders_;
    std::unique_ptr<MeetingAlertsWindow> alerts_;
    TrayIcon* tray_ = nullptr;
};

} // namespace px
