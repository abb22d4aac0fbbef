#include "alerts/BeaconetProgram.h"

#include "TestDatabase.h"
#include "alerts/BeaconetMainWindow.h"
#include "alerts/MeetingAlertsWindow.h"
#include "alerts/TrayIcon.h"
#include "data/DateTimes.h"
#include "platform/doubles/FakePlatform.h"
#include "reminders/RemindersWindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace px {
namespace {

using Kind = FakeMessageBoxes::Kind;

// Beaconet started from a folder: what it says and whether it goes on to its loop.
TEST(BeaconetProgram, EndsAtOnceWhenItCannotOrNeedNotRun) {
    struct Case {
        const char* what;
        bool databaseThere;
        bool anotherCopy;
        const char* password;
        std::optional<int> exitCode;
        const char* box; // %1: the database file
    };
    const Case cases[] = {
        {"no database file", false, false, nullptr, 1,
         "Could not open the database file '%1': unable to open database file"},
        {"another copy for the same file", true, true, nullptr, 0, nullptr},
        {"a password the file does not take", true, false, "other", 1, "Not a valid password."},
        {"a readable file", true, false, nullptr, std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        ScopedFakePlatform fakes;
        TestDatabase db;
        QTemporaryDir empty;
        const QString folder = c.databaseThere ? db.folder() : empty.path() + QLatin1Char('/');
        if (c.password)
            fakes.settingsFake->password = QString::fromLatin1(c.password);
        BeaconetProgram first(folder + QStringLiteral("Beaconet"));
        if (c.anotherCopy) {
            ASSERT_EQ(first.start(), std::nullopt) << c.what;
        }
        BeaconetProgram program(folder + QStringLiteral("Beaconet"));
        fakes.boxes->shown.clear();
        EXPECT_EQ(program.start(), c.exitCode) << c.what;
        std::vector<FakeMessageBoxes::Shown> boxes;
        if (c.box)
            boxes.push_back({Kind::Error, QString::fromLatin1(c.box).arg(QDir::toNativeSeparators(
                                              folder + QStringLiteral("Pellucor.px")))});
        EXPECT_EQ(fakes.boxes->shown, boxes) << c.what;
        EXPECT_EQ(program.mainWindow() != nullptr, !c.exitCode.has_value()) << c.what;
    }
}

// A started Beaconet: its hidden main window, its hidden tray icon, and both windows
// shown by their timers without waiting: the reminders window opened over the alerts
// window does not hold up the next alert, and each stays on top.
TEST(BeaconetProgram, ShowsBothWindowsWithoutWaitingForThem) {
    ScopedFakePlatform fakes;
    fakes.clockFake->current = QDateTime(QDate(2026, 3, 14), QTime(9, 0, 30));
    TestDatabase db;
    const auto addEvent = [&](const char* subject, int startMinute) {
        db.insert("CalendarEvents",
                  {{"DayID", 1},
                   {"Time", toDays(QDateTime(QDate(2026, 3, 14), QTime(9, startMinute - 15)))},
                   {"StartTime", QStringLiteral("9:%1 AM").arg(startMinute)},
                   {"Action", subject},
                   {"ReminderBefore", 15}});
    };
    addEvent("Demo", 15); // alert at 09:00
    BeaconetProgram program(db.folder() + QStringLiteral("Beaconet"));
    ASSERT_EQ(program.start(), std::nullopt);
    BeaconetMainWindow& main = *program.mainWindow();
    EXPECT_EQ(main.objectName(), "Form1");
    EXPECT_EQ(main.trayIcon().objectName(), "SysTray1");
    EXPECT_FALSE(main.trayIcon().isVisible());
    EXPECT_EQ(main.trayIcon().hint(), "Pellucor PRO 2005 (beaconet)");

    fakes.timersFake->advance(1500);
    MeetingAlertsWindow& alerts = main.alertsWindow();
    ASSERT_TRUE(alerts.isVisible());
    EXPECT_EQ(alerts.label->text(), "Alerts for 9:00:31 AM");
    EXPECT_EQ(alerts.cellText(3, 1), "Demo");
    EXPECT_EQ(alerts.windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(alerts.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(main.isVisible());

    // A birthday set in Pellucor now: the reminders window opens over the alerts window.
    db.insert("People", {{"CompanyID", 1},
                         {"Name", "Ann"},
                         {"Birthday", toDays(QDate(1980, 3, 14))},
                         {"Breminder", "TRUE"}});
    addEvent("Review", 16); // alert at 09:01
    fakes.timersFake->advance(1000);
    RemindersWindow& reminders = main.remindersWindow();
    ASSERT_TRUE(reminders.isVisible());
    EXPECT_TRUE(alerts.isVisible());
    EXPECT_EQ(reminders.cellText(1, 1), "Ann");
    EXPECT_EQ(reminders.label->text(), "Reminders for 9:00:32 AM");
    EXPECT_TRUE(reminders.windowFlags() & Qt::WindowStaysOnTopHint);

    // The user closes the alerts window with OK; the next alert still comes in its minute
    // while the reminders window stays open.
    QTest::mouseClick(alerts.okButton, Qt::LeftButton);
    EXPECT_FALSE(alerts.isVisible());
    fakes.timersFake->advance(60'000);
    ASSERT_TRUE(alerts.isVisible());
    EXPECT_EQ(alerts.cellText(3, 1), "Review");
    EXPECT_EQ(alerts.alertCount(), 1);
    EXPECT_TRUE(reminders.isVisible());
    fakes.timersFake->advance(55'000);
    EXPECT_FALSE(alerts.isVisible());
    EXPECT_TRUE(reminders.isVisible());
}

// Rows that come while a window is open take the place of its rows, with a new label.
TEST(BeaconetProgram, NewRowsReplaceTheRowsOfAnOpenWindow) {
    ScopedFakePlatform fakes;
    BeaconetMainWindow main;
    main.showAlerts({{"9:30 AM", "10:00 AM", "Demo", 15}, {"9:30 AM", "", "Call", 15}});
    fakes.clockFake->current = fakes.clockFake->current.addSecs(61);
    main.showAlerts({{"9:31 AM", "", "Review", 15}});
    MeetingAlertsWindow& alerts = main.alertsWindow();
    EXPECT_EQ(alerts.alertCount(), 1);
    EXPECT_EQ(alerts.cellText(3, 1), "Review");
    EXPECT_EQ(alerts.label->text(), "Alerts for 9:01:01 AM");
    main.closeAlerts();
    EXPECT_FALSE(alerts.isVisible());
}

} // namespace
} // namespace px
