#pragma once

#include "Alert.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace px {

class DataSet;

// A local date-time as a count of wall-clock minutes, the way alert moments are stored:
// 9:45 on a day is 9:45 whatever the clock's offset, and seconds count in their minute.
qint64 wallClockMinute(const QDateTime& local);

// One calendar event as the alert check needs it.
struct AlertEvent {
    qint64 key = 0;         // EventID
    qint64 alertMinute = 0; // Time, in wall-clock minutes
    QString startTime;      // empty when null
    QString endTime;        // empty when null
    QString subject;        // Action; empty when null
    std::optional<int> reminderBefore;
    // ReminderBefore minutes after the alert moment; a null ReminderBefore counts as 0.
    qint64 startMinute() const { return alertMinute + reminderBefore.value_or(0); }
};

// The events of MAlerts that have an alert moment, in its order.
std::vector<AlertEvent> readAlertEvents(DataSet& events);

// Finds the events whose alert moment has come. It remembers the latest minute its checks
// have covered, so that a check that falls late loses nothing and a clock set back alerts
// nothing twice, and it remembers each event's moment, so that an event first seen after
// its moment, but before it starts, is still alerted.
class AlertCheck {
public:
    // The events as read at start-up. The start's own minute is checked; earlier moments
    // are never shown.
    void start(std::vector<AlertEvent> events, qint64 startMinute);
    // The events as read again later. An event that is new, or whose moment changed, and
    // whose moment is already covered while its start is still after `nowMinute`, is
    // alerted at the next check.
    void update(std::vector<AlertEvent> events, qint64 nowMinute);
    // Every event whose moment lies after the covered minute and up to `nowMinute`, and
    // those update() found late; each once, in order of moment, then key. Covers up to
    // `nowMinute`, never back.
    std::vector<Alert> check(qint64 nowMinute);

    qint64 coveredMinute() const { return covered_; }
    // Whether the next check has something to give even in a minute already covered.
    bool hasLateEvents() const { return !late_.empty(); }

private:
    std::vector<AlertEvent> events_; // by moment, then key
    std::unordered_map<qint64, qint64> momentOf_;
    std::unordered_set<qint64> late_;
    qint64 covered_ = 0;

    void take(std::vector<AlertEvent> events);
};

} // namespace px
