/*
 * Tests the fixed choice lists for event start times and alert minutes. They also test the
 * short-date text that serves as a calendar day's key, and selectCalendarDay. That function finds
 * the CalendarDays row for a date or inserts one, makes it current and returns its key text, and
 * the DayEvents data set follows the current day. The fixture opens a MainDataModule on a new test
 * database under the fake platform, and dayRows counts the stored day rows directly in SQL.
 */
#include "planner/CalendarDays.h"

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"

#include <gtest/gtest.h>
#include <memory>

namespace px {
namespace {

class CalendarDaysTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    // Built in SetUp, once the fake platform and the database exist; declared last, so it is
    // destroyed before them.
    std::unique_ptr<MainDataModule> m;

    void SetUp() override {
        m = std::make_unique<MainDataModule>();
        openDataModule(*m, db);
    }
    int dayRows() { return db.scalar("SELECT COUNT(*) FROM CalendarDays").toInt(); }
};

// 36 entries: from 6:00 AM to 11:30 PM is 17.5 hours, which is 35 half-hour steps plus the first
// entry.
TEST(CalendarChoices, StartAndEndTimesAreTheHalfHoursFromSixInTheMorning) {
    EXPECT_EQ(
        eventTimeChoices(),
        QStringList({"6:00 AM",  "6:30 AM",  "7:00 AM",  "7:30 AM",  "8:00 AM",  "8:30 AM",
                     "9:00 AM",  "9:30 AM",  "10:00 AM", "10:30 AM", "11:00 AM", "11:30 AM",
                     "12:00 PM", "12:30 PM", "1:00 PM",  "1:30 PM",  "2:00 PM",  "2:30 PM",
                     "3:00 PM",  "3:30 PM",  "4:00 PM",  "4:30 PM",  "5:00 PM",  "5:30 PM",
                     "6:00 PM",  "6:30 PM",  "7:00 PM",  "7:30 PM",  "8:00 PM",  "8:30 PM",
                     "9:00 PM",  "9:30 PM",  "10:00 PM", "10:30 PM", "11:00 PM", "11:30 PM"}));
}

TEST(CalendarChoices, AlertMinutesAreTwelveValuesUpToThreeHours) {
    EXPECT_EQ(alertMinuteChoices(), QStringList({"0", "5", "10", "15", "20", "25", "30", "45", "60",
                                                 "90", "120", "180"}));
}

TEST(CalendarChoices, EveryOfferedTimeReadsAsItsTimeOfDay) {
    ScopedFakePlatform fakes;
    const QStringList times = eventTimeChoices();
    for (int i = 0; i < times.size(); ++i) {
        // Parsing each entry with the regional time reader checks the list's wording against the
        // platform's time format: entry i must be 6:00 plus i × 30 minutes, so entry 8 is 10:00.
        const std::optional<QTime> read = regional().parseTime(times[i]);
        ASSERT_TRUE(read.has_value()) << times[i].toStdString();
        EXPECT_EQ(*read, QTime(6, 0).addSecs(i * 30 * 60)) << times[i].toStdString();
    }
}

TEST(CalendarChoices, TheDayIsKeyedByItsShortDateText) {
    ScopedFakePlatform fakes;
    // The fake's default short format gives month/day/year without leading zeros; the override
    // pads both and puts the day first.
    EXPECT_EQ(calendarDayText(QDate(2026, 3, 4)), "3/4/2026");
    fakes.regionalFake->shortDateFormatOverride = QStringLiteral("dd.MM.yyyy");
    EXPECT_EQ(calendarDayText(QDate(2026, 3, 4)), "04.03.2026");
}

TEST_F(CalendarDaysTest, ANewDayGetsItsRowAndBecomesCurrent) {
    // The returned text is the day's key, the same text stored in the row's Day field.
    EXPECT_EQ(selectCalendarDay(*m->DaysTable, QDate(2026, 3, 14)), "3/14/2026");
    EXPECT_EQ(dayRows(), 1);
    EXPECT_EQ(m->DaysTable->state(), DataSetState::Browse);
    EXPECT_EQ(m->DaysTable->text("Day"), "3/14/2026");
    EXPECT_EQ(m->DaysTable->integer("DayID"),
              db.scalar("SELECT DayID FROM CalendarDays WHERE Day = '3/14/2026'").toLongLong());
}

TEST_F(CalendarDaysTest, AKnownDayIsFoundWithoutAnError) {
    db.insert("CalendarDays", {{"Day", "3/13/2026"}});
    const qint64 known = db.insert("CalendarDays", {{"Day", "3/14/2026"}});
    db.insert("CalendarDays", {{"Day", "3/15/2026"}});
    m->DaysTable->refresh();
    // Moving to the first row means the selection has to move the cursor to the known day rather
    // than find it already current.
    m->DaysTable->first();

    selectCalendarDay(*m->DaysTable, QDate(2026, 3, 14));
    EXPECT_EQ(dayRows(), 3);
    EXPECT_EQ(m->DaysTable->state(), DataSetState::Browse);
    EXPECT_EQ(m->DaysTable->integer("DayID"), known);
    // No message box was shown, so finding the day raised no duplicate-key error either.
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(CalendarDaysTest, TheDatabaseItselfRefusesASecondRowForADay) {
    selectCalendarDay(*m->DaysTable, QDate(2026, 3, 14));
    m->DaysTable->insert();
    m->DaysTable->setValue("Day", "3/14/2026");
    // The refusal comes from the database as a DataError on post, not from selectCalendarDay;
    // cancel() then leaves the data set out of Insert so only the first row stays.
    EXPECT_THROW(m->DaysTable->post(), DataError);
    m->DaysTable->cancel();
    EXPECT_EQ(dayRows(), 1);
}

TEST_F(CalendarDaysTest, TheEventsFollowTheSelectedDay) {
    const qint64 first = db.insert("CalendarDays", {{"Day", "3/14/2026"}});
    db.insert("CalendarEvents", {{"DayID", first}, {"Action", "Call Ann"}});
    m->DaysTable->refresh();
    m->DayEvents->refresh();

    selectCalendarDay(*m->DaysTable, QDate(2026, 3, 15));
    // A day that has no events gives an empty DayEvents set.
    EXPECT_TRUE(m->DayEvents->isEmpty());
    selectCalendarDay(*m->DaysTable, QDate(2026, 3, 14));
    ASSERT_EQ(m->DayEvents->recordCount(), 1);
    EXPECT_EQ(m->DayEvents->text("Action"), "Call Ann");

    // A new event belongs to the day selected.
    selectCalendarDay(*m->DaysTable, QDate(2026, 3, 15));
    // The inserted event takes the DayID of the day selected just before.
    m->DayEvents->insert();
    m->DayEvents->setValue("Action", "Visit Bo");
    m->DayEvents->post();
    EXPECT_EQ(db.scalar("SELECT Day FROM CalendarDays d JOIN CalendarEvents e ON e.DayID = "
                        "d.DayID WHERE e.Action = 'Visit Bo'")
                  .toString(),
              "3/15/2026");
}

TEST_F(CalendarDaysTest, AnEventThatCannotBeSavedKeepsItsDay) {
    selectCalendarDay(*m->DaysTable, QDate(2026, 3, 14));
    m->DayEvents->insert();
    // 90 minutes before 1:00 AM would be 11:30 PM of the previous day; 60 minutes is the most that
    // stays on the day.
    m->DayEvents->setValue("StartTime", "1:00 AM");
    m->DayEvents->setValue("ReminderBefore", 90);

    try {
        // Changing the day first posts the pending event; its refusal is thrown as a DataError,
        // and the day does not change.
        selectCalendarDay(*m->DaysTable, QDate(2026, 3, 15));
        FAIL() << "the day changed";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "An alert 90 minutes before 1:00 AM would fall before the event's "
                               "day (3/14/2026). Choose at most 60 minutes.");
    }
    EXPECT_EQ(m->DaysTable->text("Day"), "3/14/2026");
    // The refused event stays in Insert with its values, so the user can correct it.
    EXPECT_EQ(m->DayEvents->state(), DataSetState::Insert);
    EXPECT_EQ(dayRows(), 1);
}

TEST_F(CalendarDaysTest, AnotherShortDateFormatMakesAnotherRowForTheSameDate) {
    selectCalendarDay(*m->DaysTable, QDate(2026, 3, 14));
    // The key is text, so once the format changes the same date produces a different key and a
    // second row.
    fakes.regionalFake->shortDateFormatOverride = QStringLiteral("d MMM yyyy");
    EXPECT_EQ(selectCalendarDay(*m->DaysTable, QDate(2026, 3, 14)), "14 Mar 2026");
    EXPECT_EQ(dayRows(), 2);
    EXPECT_EQ(m->DaysTable->text("Day"), "14 Mar 2026");
}

} // namespace
} // namespace px
