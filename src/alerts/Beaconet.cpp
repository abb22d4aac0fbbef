/*
 * Drives Beaconet's five timers: one hides the main window, one handles reminders, one handles
 * alerts, and two close each window some time after it is shown. Each reminders or alerts tick
 * first refreshes the data. When the data was re-read, it bumps the generation and hands the new
 * events to AlertCheck. Reminders are rebuilt only when the date or generation differs from the
 * last build. shown_ records, per day, which reminders the window has shown. Each of the two main
 * timers switches from its fast first interval to its long later one only after its window has
 * been shown.
 */
#include "Beaconet.h"

#include "BeaconetData.h"
#include "data/DataError.h"
#include "platform/Platform.h"

#include <algorithm>

namespace px {

Beaconet::Beaconet(BeaconetData& data, BeaconetWindows& windows) : data_(data), windows_(windows) {
    Timers& make = timers();
    hideTimer_ = make.create(QStringLiteral("Timer1"), [this] { hideTick(); });
    remindersTimer_ = make.create(QStringLiteral("Timer2"), [this] { remindersTick(); });
    alertsTimer_ = make.create(QStringLiteral("Timer3"), [this] { alertsTick(); });
    // Each close timer stops itself, so it fires once per show; the next show starts it again.
    closeRemindersTimer_ = make.create(QStringLiteral("RemindersForm.Timer1"), [this] {
        closeRemindersTimer_->stop();
        windows_.closeReminders();
    });
    closeAlertsTimer_ = make.create(QStringLiteral("MeetingAlertsForm.Timer66"), [this] {
        closeAlertsTimer_->stop();
        windows_.closeAlerts();
    });
}

Beaconet::~Beaconet() = default;

void Beaconet::start() {
    const qint64 minute = wallClockMinute(clock().now());
    alertCheck_.start(readAlertEvents(*data_.MAlerts), minute);
    // One before the start minute, so the first alerts tick sees a new minute and checks.
    checkedMinute_ = minute - 1;
    hideTimer_->start(kHideInterval);
    remindersTimer_->start(kFirstRemindersInterval);
    alertsTimer_->start(kFirstAlertsInterval);
}

void Beaconet::hideTick() {
    windows_.hideMainWindow();
}

void Beaconet::refresh(qint64 nowMinute) {
    BeaconetData::Freshness freshness;
    try {
        freshness = data_.refresh();
    } catch (const DataError& e) {
        // The checks go on with the rows last read. One box says so; it would otherwise
        // come back at every tick until the file is there again.
        if (!failureShown_) {
            failureShown_ = true;
            windows_.showFailure(e.message());
        }
        return;
    }
    // A successful refresh rearms the box, so a later failure is reported again.
    failureShown_ = false;
    if (freshness == BeaconetData::Freshness::Unchanged)
        return;
    // Both tables are re-read together, so any re-read counts as changed contacts.
    ++peopleGeneration_;
    alertCheck_.update(readAlertEvents(*data_.MAlerts), nowMinute);
}

bool Beaconet::remindersOutdated(const QDate& today) const {
    // builtFor_ starts null and builtFromGeneration_ at -1, so the first call always reports
    // outdated.
    return today != builtFor_ || peopleGeneration_ != builtFromGeneration_;
}

void Beaconet::buildReminders(const QDate& today) {
    reminders_ = px::buildReminders(*data_.PeopleCompanyDet, today);
    builtFor_ = today;
    builtFromGeneration_ = peopleGeneration_;
}

bool Beaconet::holdsUnshownReminder(const QDate& today) const {
    const auto day = shown_.find(today);
    // Nothing shown on this day yet: any reminder at all is unshown.
    if (day == shown_.end())
        return !reminders_.empty();
    const std::vector<Reminder>& shown = day->second;
    return std::any_of(reminders_.begin(), reminders_.end(), [&shown](const Reminder& r) {
        return std::find(shown.begin(), shown.end(), r) == shown.end();
    });
}

void Beaconet::showReminders(const QDate& today) {
    // Records reminders without duplicates, using Reminder's ==. The window still gets the whole
    // list, not only the new ones.
    std::vector<Reminder>& shown = shown_[today];
    for (const Reminder& r : reminders_)
        if (std::find(shown.begin(), shown.end(), r) == shown.end())
            shown.push_back(r);
    windows_.showReminders(reminders_);
    // Restarting pushes the next reminders tick 12 hours away.
    remindersTimer_->start(kLaterRemindersInterval);
    closeRemindersTimer_->start(kRemindersOpenFor);
}

void Beaconet::remindersTick() {
    const QDateTime now = clock().now();
    refresh(wallClockMinute(now));
    // The same contacts on the same day give the same list: no need to read them again.
    if (remindersOutdated(now.date()))
        buildReminders(now.date());
    // Unlike the alerts tick, this shows the list even when everything in it was already shown
    // today.
    if (!reminders_.empty())
        showReminders(now.date());
}

void Beaconet::alertsTick() {
    const QDateTime now = clock().now();
    const qint64 minute = wallClockMinute(now);
    refresh(minute);
    // A new day or changed contacts are not left waiting for the 12-hour rebuild; the
    // window comes only for a reminder it has not shown today.
    if (remindersOutdated(now.date())) {
        buildReminders(now.date());
        if (holdsUnshownReminder(now.date()))
            showReminders(now.date());
    }
    // Ticks every 1.5 s fall in the same minute; only the first checks, unless late events wait.
    if (minute != checkedMinute_ || alertCheck_.hasLateEvents())
        checkAlerts(minute);
}

void Beaconet::checkAlerts(qint64 nowMinute) {
    checkedMinute_ = nowMinute;
    const std::vector<Alert> alerts = alertCheck_.check(nowMinute);
    if (alerts.empty())
        return;
    windows_.showAlerts(alerts);
    // From the first shown alert on, ticks come once a minute.
    alertsTimer_->start(kLaterAlertsInterval);
    closeAlertsTimer_->start(kAlertsOpenFor);
}

} // namespace px
