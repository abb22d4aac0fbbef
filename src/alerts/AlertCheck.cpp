/*
 * Turns the MAlerts rows that have a Time into AlertEvents, and tracks which of them are due.
 * AlertCheck keeps the events sorted by alert minute, then key, plus a map from key to minute.
 * start() sets the covered minute just before the start minute. Each check() takes the events
 * after the covered minute up to now, then moves the covered minute forward, never back. update()
 * compares the re-read events with the old map and marks new or moved ones as late when their
 * moment is already covered but they have not started; the next check alerts them and clears the
 * mark.
 */
#include "AlertCheck.h"

#include "data/DataSet.h"
#include "data/DateTimes.h"

#include <QByteArray>
#include <algorithm>

namespace px {

qint64 wallClockMinute(const QDateTime& local) {
    return wholeMinutes(toDays(local));
}

std::vector<AlertEvent> readAlertEvents(DataSet& events) {
    std::vector<AlertEvent> read;
    events.checkBrowseMode();
    const int n = events.recordCount();
    read.reserve(size_t(n));
    const QString key = QStringLiteral("EventID");
    const int startTime = events.fieldHandle(QStringLiteral("StartTime"));
    const int endTime = events.fieldHandle(QStringLiteral("EndTime"));
    const int action = events.fieldHandle(QStringLiteral("Action"));
    const QString time = QStringLiteral("Time");
    const QString reminderBefore = QStringLiteral("ReminderBefore");
    // Every utf8At call gets this one buffer, so each value becomes a QString before the next
    // call.
    QByteArray scratch;
    const auto text = [&](int row, int field) {
        const std::optional<QByteArrayView> value = events.utf8At(row, field, scratch);
        return value ? QString::fromUtf8(*value) : QString();
    };
    for (int row = 0; row < n; ++row) {
        const QVariant moment = events.valueAt(row, time);
        if (moment.isNull())
            continue; // never alerted
        AlertEvent event;
        event.key = events.valueAt(row, key).toLongLong();
        event.alertMinute = wallClockMinute(moment.toDateTime());
        event.startTime = text(row, startTime);
        event.endTime = text(row, endTime);
        event.subject = text(row, action);
        const QVariant before = events.valueAt(row, reminderBefore);
        // A null ReminderBefore stays empty: startMinute() then equals alertMinute, and the alert
        // shows no minutes left.
        if (!before.isNull())
            event.reminderBefore = before.toInt();
        read.push_back(std::move(event));
    }
    return read;
}

namespace {

// Used both for events_ and for the merged due list, so events in the same minute always come out
// in key order.
bool byMomentThenKey(const AlertEvent& a, const AlertEvent& b) {
    return a.alertMinute != b.alertMinute ? a.alertMinute < b.alertMinute : a.key < b.key;
}

} // namespace

// With duplicate keys, emplace keeps the first in sorted order, so momentOf_ holds the earliest
// moment for that key.
void AlertCheck::take(std::vector<AlertEvent> events) {
    std::sort(events.begin(), events.end(), byMomentThenKey);
    events_ = std::move(events);
    momentOf_.clear();
    momentOf_.reserve(events_.size());
    for (const AlertEvent& e : events_)
        momentOf_.emplace(e.key, e.alertMinute);
}

void AlertCheck::start(std::vector<AlertEvent> events, qint64 startMinute) {
    take(std::move(events));
    late_.clear();
    // Makes the first check include the start minute only: start 600 gives covered 599, so
    // check(600) returns moment 600 and never 599 or earlier.
    covered_ = startMinute - 1;
}

void AlertCheck::update(std::vector<AlertEvent> events, qint64 nowMinute) {
    // The old map is moved out before take() rebuilds it, so the loop compares against the moments
    // seen before this read.
    std::unordered_map<qint64, qint64> before = std::move(momentOf_);
    take(std::move(events));
    for (const AlertEvent& e : events_) {
        const auto seen = before.find(e.key);
        const bool newOrMoved = seen == before.end() || seen->second != e.alertMinute;
        // Example: covered 610, now 612, a new event at 605 with ReminderBefore 15 starts at 620 >
        // 612 and is marked late. A moment of 615 is not covered, so the range walk picks it up
        // instead.
        if (newOrMoved && e.alertMinute <= covered_ && e.startMinute() > nowMinute)
            late_.insert(e.key);
    }
    // A late event deleted or moved again before the check is not alerted for its old
    // moment.
    std::erase_if(late_, [&](qint64 key) {
        const auto it = momentOf_.find(key);
        return it == momentOf_.end() || it->second > covered_;
    });
}

std::vector<Alert> AlertCheck::check(qint64 nowMinute) {
    std::vector<const AlertEvent*> due;
    // A late event is dropped if it has started by now; the set is cleared either way.
    if (!late_.empty()) {
        for (const AlertEvent& e : events_)
            if (late_.contains(e.key) && e.startMinute() > nowMinute)
                due.push_back(&e);
        late_.clear();
    }
    // A clock set back, or a second check in the same minute, skips the walk, so nothing is
    // alerted twice.
    if (nowMinute > covered_) {
        // First event with a moment of at least covered_ + 1; with covered 599 and now 602,
        // moments 600 to 602 are taken.
        auto it = std::lower_bound(events_.begin(), events_.end(), covered_ + 1,
                                   [](const AlertEvent& e, qint64 m) { return e.alertMinute < m; });
        for (; it != events_.end() && it->alertMinute <= nowMinute; ++it)
            due.push_back(&*it);
        covered_ = nowMinute;
    }
    // Late events have moments at or before covered_ and walked ones after it, so no event appears
    // twice; sorting merges the two.
    std::sort(due.begin(), due.end(),
              [](const AlertEvent* a, const AlertEvent* b) { return byMomentThenKey(*a, *b); });

    std::vector<Alert> alerts;
    alerts.reserve(due.size());
    for (const AlertEvent* e : due) {
        Alert alert;
        alert.startTime = e->startTime;
        alert.endTime = e->endTime;
        alert.subject = e->subject;
        // A check that falls late tells the minutes really left; an event that has
        // started has none left.
        if (e->reminderBefore)
            alert.minutesLeft = int(std::max<qint64>(0, e->startMinute() - nowMinute));
        alerts.push_back(std::move(alert));
    }
    return alerts;
}

} // namespace px
