/*
 * Tests AlertCheck, which turns events with an alert minute into alerts as the clock is checked.
 * Times are wall-clock minutes from wallClockMinute. start sets the events and the first minute
 * that will be checked; check returns what fell due from there up to the given minute; update
 * replaces the events with a reread list, and an event first seen after its moment becomes late.
 * Each test builds events with event() and compares what check reports through said().
 */
#include "alerts/AlertCheck.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace px {
namespace {

// Minutes of one day, written as "HH:MM".
qint64 at(const char* hhmm) {
    // Only hours and minutes are parsed. Every moment falls on one fixed day, so tests can compare
    // minutes directly.
    const QTime t = QTime::fromString(QString::fromLatin1(hhmm), QStringLiteral("HH:mm"));
    return wallClockMinute(QDateTime(QDate(2026, 3, 14), t));
}

// Start and end texts and the default subject are derived from the key, so any alert can be traced
// back to its event. before defaults to a 15-minute reminder, and std::nullopt means none is set.
AlertEvent event(qint64 key, const char* moment, std::optional<int> before = 15,
                 const char* subject = nullptr) {
    AlertEvent e;
    e.key = key;
    e.alertMinute = at(moment);
    e.startTime = QStringLiteral("start%1").arg(key);
    e.endTime = QStringLiteral("end%1").arg(key);
    e.subject = subject ? QString::fromLatin1(subject) : QStringLiteral("event%1").arg(key);
    e.reminderBefore = before;
    return e;
}

// "subject:minutes left" for each alert, in order.
QStringList said(const std::vector<Alert>& alerts) {
    QStringList out;
    for (const Alert& a : alerts)
        out << a.subject + QLatin1Char(':') +
                   (a.minutesLeft ? QString::number(*a.minutesLeft) : QStringLiteral("-"));
    return out;
}

// Seconds and milliseconds fall into their own minute, and the count runs on across midnight:
// 23:59 to 00:00 the next day is one minute.
TEST(WallClockMinute, CountsWallClockMinutesWithSecondsInTheirMinute) {
    const QDate day(2026, 3, 14);
    EXPECT_EQ(wallClockMinute(QDateTime(day, QTime(9, 45, 59, 999))),
              wallClockMinute(QDateTime(day, QTime(9, 45))));
    EXPECT_EQ(wallClockMinute(QDateTime(day, QTime(9, 46))) -
                  wallClockMinute(QDateTime(day, QTime(9, 45))),
              1);
    EXPECT_EQ(wallClockMinute(QDateTime(day.addDays(1), QTime(0, 0))) -
                  wallClockMinute(QDateTime(day, QTime(23, 59))),
              1);
}

// A timeline of checks over fixed events: what each check alerts.
TEST(AlertCheck, AlertsEachMomentOnceAcrossLateAndBackwardChecks) {
    struct Case {
        const char* what;
        const char* start;
        std::vector<std::pair<const char*, QStringList>> checks; // minute, alerts
    };
    // Events 1 and 5 share 10:01, and event 6 at 09:59 lies before every start used, so it never
    // appears.
    const std::vector<AlertEvent> events = {
        event(1, "10:01"), event(2, "10:02", 0), event(3, "10:03", std::nullopt),
        event(4, "10:04"), event(5, "10:01", 5), event(6, "09:59")};
    // In the late check at 10:04, minutes left drop by the lateness: 15 − 3 = 12 and 5 − 3 = 2.
    // Event 2, due at 10:02 with 0, stays at 0. Alerts come in moment order, then key order.
    const Case cases[] = {
        {"each minute in its minute, two at one moment in key order",
         "10:00",
         {{"10:00", {}},
          {"10:01", {"event1:15", "event5:5"}},
          {"10:02", {"event2:0"}},
          {"10:03", {"event3:-"}},
          {"10:04", {"event4:15"}}}},
        {"a check at 10:04 after one at 10:00 alerts 10:01 to 10:04 once each",
         "10:00",
         {{"10:00", {}},
          {"10:04", {"event1:12", "event5:2", "event2:0", "event3:-", "event4:15"}},
          {"10:04", {}},
          {"10:05", {}}}},
        {"the start's own minute is checked, earlier ones never",
         "10:01",
         {{"10:01", {"event1:15", "event5:5"}}, {"10:02", {"event2:0"}}}},
        {"a clock set back an hour alerts nothing twice",
         "10:00",
         {{"10:02", {"event1:14", "event5:4", "event2:0"}},
          {"09:02", {}},
          {"09:59", {}},
          {"10:02", {}},
          {"10:03", {"event3:-"}}}},
    };
    for (const Case& c : cases) {
        AlertCheck check;
        check.start(events, at(c.start));
        for (const auto& [minute, expected] : c.checks)
            EXPECT_EQ(said(check.check(at(minute))), expected) << c.what << " at " << minute;
    }
}

// A moment inside an hour the clock skipped (the change to summer time) is alerted at the
// first check after the jump: moments are wall-clock minutes, and the jump covers them.
TEST(AlertCheck, AMomentInASkippedHourComesAtTheFirstCheckAfterIt) {
    AlertCheck check;
    // Between 01:59 and 03:00 the minute count jumps over 02:30. That event is alerted at 03:00
    // with 0 left, because 10 − 30 does not go below 0.
    check.start({event(1, "02:30", 10)}, at("01:58"));
    EXPECT_TRUE(check.check(at("01:59")).empty());
    EXPECT_EQ(said(check.check(at("03:00"))), QStringList({"event1:0"}));
}

// Events read again after start-up: one first seen after its moment but before its start
// comes at once; one whose start has passed, or that was already known, does not.
TEST(AlertCheck, AnEventSeenAfterItsMomentComesAtOnceWhenItHasNotStarted) {
    struct Case {
        const char* what;
        std::vector<AlertEvent> reread;
        QStringList expected;
    };
    // The known event is due at 10:00 and starts at 10:15. Every case first alerts it at 10:00 and
    // checks 10:05 empty before rereading.
    const AlertEvent known = event(1, "10:00", 15);
    AlertEvent moved = known;
    moved.alertMinute = at("10:03"); // now starts at 10:18
    // Event 2 was due at 10:00 and starts at 10:15, so the 10:05 check gives 15 − 5 = 10. The
    // moved event starts at 10:18, giving 13. Event 3 started at 09:55 and is dropped. Event 4 is
    // not yet due and comes at 10:07.
    const Case cases[] = {
        {"planned ten minutes ahead with a 15-minute alert",
         {known, event(2, "10:00", 15)},
         {"event2:10"}},
        {"already started", {known, event(3, "09:50", 5)}, {}},
        {"known and alerted before", {known}, {}},
        {"moved into a minute already checked", {moved}, {"event1:13"}},
        {"not yet due: comes in its own minute", {known, event(4, "10:07", 15)}, {}},
    };
    for (const Case& c : cases) {
        AlertCheck check;
        check.start({known}, at("09:58"));
        EXPECT_EQ(said(check.check(at("10:00"))), QStringList({"event1:15"})) << c.what;
        EXPECT_TRUE(check.check(at("10:05")).empty()) << c.what;
        check.update(c.reread, at("10:05"));
        // hasLateEvents is true exactly when the reread list produced something to alert at once.
        EXPECT_EQ(check.hasLateEvents(), !c.expected.isEmpty()) << c.what;
        EXPECT_EQ(said(check.check(at("10:05"))), c.expected) << c.what;
        EXPECT_TRUE(check.check(at("10:05")).empty()) << c.what << ": once only";
    }
}

TEST(AlertCheck, ALateEventDeletedBeforeTheCheckIsNotAlerted) {
    AlertCheck check;
    check.start({}, at("10:00"));
    check.check(at("10:05"));
    check.update({event(2, "10:00", 15)}, at("10:05"));
    // The second update replaces the list without event 2, so the late alert found by the first
    // update is dropped before any check.
    check.update({}, at("10:05"));
    EXPECT_TRUE(check.check(at("10:05")).empty());
}

} // namespace
} // namespace px
