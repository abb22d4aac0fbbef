#include "BeaconetFixture.h"

namespace px {
namespace {

QTime hm(int h, int m, int s = 0) {
    return QTime(h, m, s);
}

// The five timers: their first intervals, and the later ones that a window's show sets.
TEST(Beaconet, TimersStartAndAreSetByTheWindowsShows) {
    struct Case {
        const char* what;
        bool birthdayToday;
        bool eventNow;
        qint64 runMs;
        QStringList shown;
        int remindersInterval, alertsInterval;
        bool closingReminders, closingAlerts;
    };
    const Case cases[] = {
        {"nothing due", false, false, 10'000, {}, 1000, 1500, false, false},
        {"a birthday today",
         true,
         false,
         1000,
         {"09:00:01 reminders Ann Birthday"},
         Beaconet::kLaterRemindersInterval,
         1500,
         true,
         false},
        {"an event whose moment is the start's minute",
         false,
         true,
         1500,
         {"09:00:01 alerts Demo 15"},
         1000,
         Beaconet::kLaterAlertsInterval,
         false,
         true},
    };
    for (const Case& c : cases) {
        BeaconetWorld w;
        if (c.birthdayToday)
            w.addContact("Ann", QDate(1980, 3, 14), "TRUE");
        if (c.eventNow)
            w.addEvent("Demo", hm(9, 15), 15);
        w.start();
        EXPECT_EQ(w.timer("Timer1").interval(), 200) << c.what;
        EXPECT_EQ(w.timer("Timer2").interval(), 1000) << c.what;
        EXPECT_EQ(w.timer("Timer3").interval(), 1500) << c.what;
        EXPECT_FALSE(w.timer("RemindersForm.Timer1").isActive()) << c.what;
        EXPECT_FALSE(w.timer("MeetingAlertsForm.Timer66").isActive()) << c.what;

        w.run(c.runMs - 1);
        EXPECT_TRUE(w.windows.lines.isEmpty()) << c.what << ": nothing before the first tick";
        w.run(1);
        EXPECT_EQ(w.windows.lines.join(QLatin1Char('\n')).toStdString(),
                  c.shown.join(QLatin1Char('\n')).toStdString())
            << c.what;
        EXPECT_EQ(w.timer("Timer2").interval(), c.remindersInterval) << c.what;
        EXPECT_EQ(w.timer("Timer3").interval(), c.alertsInterval) << c.what;
        EXPECT_EQ(w.timer("RemindersForm.Timer1").isActive(), c.closingReminders) << c.what;
        EXPECT_EQ(w.timer("MeetingAlertsForm.Timer66").isActive(), c.closingAlerts) << c.what;
        EXPECT_EQ(w.windows.hides, int(c.runMs / 200)) << c.what;
    }
}

// The reminders window closes 11.5 hours after its show, the list is built and shown again
// 12 hours after it, and a day of ticks shows nothing else.
TEST(Beaconet, RemindersComeBackEveryTwelveHours) {
    BeaconetWorld w;
    w.addContact("Ann", QDate(1980, 3, 14), "TRUE", QDate(2001, 3, 14), "true");
    w.addContact("Bob", QDate(1980, 3, 14), "FALSE");
    w.startAt(QDateTime(BeaconetWorld::today(), hm(8, 0)));
    w.runUntil(hm(23, 59, 59));
    EXPECT_EQ(w.windows.text(), "08:00:01 reminders Ann Birthday, Ann Anniversary\n19:30:01 closed "
                                "reminders\n20:00:01 reminders Ann Birthday, Ann Anniversary");
}

// A new day's birthdays come at the first tick after midnight, whether or not a reminder
// was shown the day before; the rows of the day before are not shown again.
TEST(Beaconet, TheNextDaysBirthdaysComeAtTheFirstTickAfterMidnight) {
    struct Case {
        const char* what;
        bool birthdayToday;
        QStringList shown;
    };
    const Case cases[] = {
        {"nothing shown before midnight", false, {"00:00:00 reminders Cy Birthday"}},
        {"a reminder shown the day before",
         true,
         {"23:50:01 reminders Ann Birthday", "00:00:00 reminders Cy Birthday"}},
    };
    for (const Case& c : cases) {
        BeaconetWorld w;
        if (c.birthdayToday)
            w.addContact("Ann", QDate(1980, 3, 14), "TRUE");
        w.addContact("Cy", QDate(1990, 3, 15), "TRUE");
        w.startAt(QDateTime(BeaconetWorld::today(), hm(23, 50)));
        w.run(11 * 60'000);
        EXPECT_EQ(w.windows.lines.join(QLatin1Char('\n')).toStdString(),
                  c.shown.join(QLatin1Char('\n')).toStdString())
            << c.what;
    }
}

// A day's reminders shown once are not shown again that day when the clock is set back
// over midnight, nor the next day's when it reaches midnight again.
TEST(Beaconet, AClockSetBackOverMidnightShowsNoDayTwice) {
    BeaconetWorld w;
    w.addContact("Ann", QDate(1980, 3, 14), "TRUE");
    w.addContact("Cy", QDate(1990, 3, 15), "TRUE");
    w.startAt(QDateTime(BeaconetWorld::today(), hm(23, 50)));
    w.run(11 * 60'000);
    ASSERT_EQ(w.windows.text(), "23:50:01 reminders Ann Birthday\n00:00:00 reminders Cy Birthday");

    w.fakes.clockFake->current = QDateTime(BeaconetWorld::today(), hm(23, 58));
    w.run(5 * 60'000);

    EXPECT_EQ(w.windows.text(), "23:50:01 reminders Ann Birthday\n00:00:00 reminders Cy Birthday");
}

// A reminder set in Pellucor after Beaconet started is shown at the next tick with the
// day's list; a change that adds no reminder shows nothing.
TEST(Beaconet, ContactsChangedAfterStartUpAreSeen) {
    BeaconetWorld w;
    w.addContact("Ann", QDate(1980, 3, 14), "TRUE");
    w.start();
    w.run(2000);
    ASSERT_EQ(w.windows.text(), "09:00:01 reminders Ann Birthday");
    w.windows.closeReminders();
    w.windows.lines.clear();

    w.addContact("Eve", QDate(1975, 6, 1), "TRUE"); // not today
    w.run(60'000);
    EXPECT_TRUE(w.windows.lines.isEmpty());
    w.db.exec("UPDATE People SET Birthday = ? WHERE Name = 'Eve'", {toDays(QDate(1975, 3, 14))});
    w.run(1500);
    EXPECT_EQ(w.windows.text(), "09:01:03 reminders Ann Birthday, Eve Birthday");
}

// Meeting alerts over a morning: events added by another connection after start-up, a
// check that falls late, an event saved after its moment, a clock set back.
TEST(Beaconet, AlertsComeInTheirMinuteOnceEach) {
    BeaconetWorld w;
    w.addEvent("Early", hm(9, 20), 15); // 09:05
    w.startAt(QDateTime(BeaconetWorld::today(), hm(9, 0, 10)));
    w.addEvent("Added later", hm(9, 10), 5); // 09:05, written after the start
    w.runUntil(hm(9, 6));
    EXPECT_EQ(w.windows.text(), "09:05:01 alerts Early 15, Added later 5\n"
                                "09:05:56 closed alerts");
    EXPECT_EQ(w.timer("Timer3").interval(), 60'000);

    // The checks now fall a minute apart, at second 1. A busy machine holds one back: the
    // check after the one at 09:06:01 comes at 09:09:01 and covers 09:07 to 09:09.
    w.windows.lines.clear();
    w.addEvent("Seven", hm(9, 17), 10); // 09:07
    w.addEvent("Eight", hm(9, 38), 30); // 09:08
    w.addEvent("Nine", hm(9, 9), 0);    // 09:09
    w.addEvent("After", hm(9, 30), 15); // 09:15
    w.runUntil(hm(9, 6, 30));
    w.fakes.clockFake->current = w.fakes.clockFake->current.addSecs(120);
    w.run(31'000);
    EXPECT_EQ(w.windows.text(), "09:09:01 alerts Seven 8, Eight 29, Nine 0");

    // Saved after its moment but before its start: alerted at the next check; one that
    // has started already is not.
    w.windows.lines.clear();
    w.addEvent("Soon", hm(9, 20), 15); // 09:05
    w.addEvent("Over", hm(9, 8), 1);   // 09:07, started at 09:08
    w.run(60'000);
    EXPECT_EQ(w.windows.text(), "09:09:56 closed alerts\n09:10:01 alerts Soon 10");

    // The clock set back an hour: the moments of 09:05 to 09:10 pass again and nothing
    // comes twice; the next moment comes once.
    w.windows.lines.clear();
    w.fakes.clockFake->current = w.fakes.clockFake->current.addSecs(-3600);
    w.run(70 * 60'000);
    EXPECT_EQ(w.windows.text(), "08:10:56 closed alerts\n09:15:01 alerts After 15\n"
                                "09:15:56 closed alerts");
}

// Each window closes its own while after its show, counted from that show, not from
// start-up: an alert shown late in its timer's cycle still stays 55 seconds.
TEST(Beaconet, EachWindowClosesItsOwnWhileAfterItsShow) {
    struct Case {
        const char* what;
        bool birthday;
        const char* window;
        qint64 openFor;
    };
    const Case cases[] = {
        {"alerts", false, "alerts", Beaconet::kAlertsOpenFor},
        {"reminders", true, "reminders", Beaconet::kRemindersOpenFor},
    };
    for (const Case& c : cases) {
        BeaconetWorld w;
        if (c.birthday)
            w.addContact("Ann", QDate(1980, 3, 14), "TRUE");
        else
            w.addEvent("First", hm(9, 15), 15); // 09:00
        w.startAt(QDateTime(BeaconetWorld::today(), hm(9, 0, 50)));
        w.run(1500);
        bool& open = c.birthday ? w.windows.remindersOpen : w.windows.alertsOpen;
        ASSERT_TRUE(open) << c.what;
        const qint64 shownAt = c.birthday ? 1000 : 1500;
        w.run(shownAt + c.openFor - 1 - 1500);
        EXPECT_TRUE(open) << c.what;
        w.run(1);
        EXPECT_FALSE(open) << c.what;
        EXPECT_TRUE(w.windows.lines.last().endsWith(QStringLiteral("closed ") + c.window))
            << c.what;
    }
}

// A file that goes missing: one box, the checks go on with the rows last read, and a
// later failure after a good read is said again.
TEST(Beaconet, AMissingFileIsSaidOnceAndTheRowsServeOn) {
    BeaconetWorld w;
    w.addEvent("Demo", hm(9, 10), 5); // 09:05
    w.start();
    const QString away = w.db.folder() + QStringLiteral("away.px");
    ASSERT_TRUE(QFile::rename(w.db.path(), away));
    w.runUntil(hm(9, 6));
    ASSERT_GE(w.windows.lines.size(), 2);
    EXPECT_TRUE(w.windows.lines[0].startsWith("09:00:01 failure Could not open the database "
                                              "file"))
        << w.windows.lines[0].toStdString();
    EXPECT_EQ(w.windows.lines.mid(1).join(QLatin1Char('\n')).toStdString(),
              "09:05:00 alerts Demo 5\n09:05:55 closed alerts");

    ASSERT_TRUE(QFile::rename(away, w.db.path()));
    w.run(60'000);
    ASSERT_TRUE(QFile::rename(w.db.path(), away));
    w.run(60'000);
    EXPECT_EQ(w.windows.lines.size(), 4);
    EXPECT_TRUE(w.windows.lines.last().startsWith("09:07:01 failure "))
        << w.windows.lines.last().toStdString();
}

} // namespace
} // namespace px
