#pragma once

#include "Alert.h"
#include "AlertCheck.h"
#include "reminders/Reminders.h"

#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace px {

class BeaconetData;
class Timer;

// What Beaconet's timers need of its windows. Neither show waits for its window: the
// windows are modal to the user, but both timers keep running while they are open.
class BeaconetWindows {
public:
    virtual ~BeaconetWindows() = default;
    virtual void hideMainWindow() = 0;
    // Shows the reminders window with these rows, or when it is open puts them in place
    // of its rows and sets its label again.
    virtual void showReminders(const std::vector<Reminder>& reminders) = 0;
    virtual void closeReminders() = 0; // when it is open
    // The same for the alerts window.
    virtual void showAlerts(const std::vector<Alert>& alerts) = 0;
    virtual void closeAlerts() = 0; // when it is open
    virtual void showFailure(const QString& message) = 0;
};

// Beaconet's timers and what they do: the day's reminders, built every second until
// there is one to show and every 12 hours after that, and also when the date or the
// contacts change; the meeting alerts, checked every 1.5 seconds until the first is
// shown and every minute after that; each window closed a while after its own show.
// Each tick first reads the file again when another program has changed it.
class Beaconet {
public:
    // The data is open; the windows outlive this object.
    Beaconet(BeaconetData& data, BeaconetWindows& windows);
    ~Beaconet();

    // Takes the start's minute as the first to check, and starts the timers.
    void start();

    // The timers' handlers.
    void hideTick();      // Timer1Timer
    void remindersTick(); // Timer2Timer
    void alertsTick();    // Timer3Timer

    static constexpr int kHideInterval = 200;
    static constexpr int kFirstRemindersInterval = 1000;
    static constexpr int kLaterRemindersInterval = 43'200'000; // 12 hours
    static constexpr int kFirstAlertsInterval = 1500;
    static constexpr int kLaterAlertsInterval = 60'000;
    static constexpr int kRemindersOpenFor = 41'400'000; // 11.5 hours
    static constexpr int kAlertsOpenFor = 55'000;

private:
    BeaconetData& data_;
    BeaconetWindows& windows_;
    AlertCheck alertCheck_;
    std::unique_ptr<Timer> hideTimer_;           // Timer1
    std::unique_ptr<Timer> remindersTimer_;      // Timer2
    std::unique_ptr<Timer> alertsTimer_;         // Timer3
    std::unique_ptr<Timer> closeRemindersTimer_; // the reminders window's Timer1
    std::unique_ptr<Timer> closeAlertsTimer_;    // the alerts window's Timer66

    bool failureShown_ = false;
    int peopleGeneration_ = 0;

    // The last build and what it was built from.
    std::vector<Reminder> reminders_;
    QDate builtFor_;
    int builtFromGeneration_ = -1;
    // The reminders the window has shown, by the day they were for: a clock set back
    // over midnight finds the day it returns to still marked.
    std::map<QDate, std::vector<Reminder>> shown_;
    qint64 checkedMinute_ = 0;

    void refresh(qint64 nowMinute);
    bool remindersOutdated(const QDate& today) const;
    void buildReminders(const QDate& today);
    bool holdsUnshownReminder(const QDate& today) const;
    void showReminders(const QDate& today);
    void checkAlerts(qint64 nowMinute);
};

} // namespace px
