/*
 * Checks the rules MainDataModule applies when its data sets insert, edit and save. SetUp opens a
 * fresh module on a new test database for each test. The rules covered are: defaults for new
 * subprojects and what blank values save as; history rows that first save the subproject they
 * belong to; dependent tables and suggestion lists kept current on save or edit; name checks that
 * abort silently and focus the name box; and the alert time of calendar events, derived from the
 * start time and the minutes before. The fake platform records message boxes, so tests can require
 * that none was shown.
 */
#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/DateTimes.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"

#include <gtest/gtest.h>

namespace px {
namespace {

class DataRulesTest : public ::testing::Test {
protected:
    // Declared first, so the fakes exist before the module is built and are destroyed after it.
    ScopedFakePlatform fakes;
    TestDatabase db;
    std::unique_ptr<MainDataModule> m;

    void SetUp() override {
        m = std::make_unique<MainDataModule>();
        openDataModule(*m, db);
    }

    // A null profession leaves the field alone, but an empty string is still set, as the last
    // contact in the suggestion-list test uses.
    void addContact(const QString& name, const QString& profession = {}) {
        DataSet& people = *m->PeopleCompanyDet;
        people.insert();
        people.setValue("Name", name);
        if (!profession.isNull())
            people.setValue("Profession", profession);
        people.post();
    }

    // A calendar day as the calendar window makes it: the date's short-date text.
    void openDay(const QString& dayText) {
        m->DaysTable->insert();
        m->DaysTable->setValue("Day", dayText);
        m->DaysTable->post();
    }
};

// --- subprojects and their history

TEST_F(DataRulesTest, NewSubprojectGetsSizeTwoAndTypeThreeAndBlanksSaveAsOne) {
    m->ProjectsDetail->insert();
    m->ProjectsDetail->setValue("Name", "Harbour");
    m->ProjectsDetail->post();

    DataSet& sub = *m->SubProjectsDetail;
    sub.insert();
    EXPECT_EQ(sub.integer("SizeID"), 2);
    EXPECT_EQ(sub.integer("SubProjectTypeID"), 3);
    // A null SizeID and a zero SubProjectTypeID both save as 1, unlike the insert defaults of 2
    // and 3.
    sub.setValue("SizeID", QVariant());
    sub.setValue("SubProjectTypeID", 0);
    sub.post();
    EXPECT_EQ(db.scalar("SELECT SizeID FROM SubProjects").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT SubProjectTypeID FROM SubProjects").toInt(), 1);
}

TEST_F(DataRulesTest, HistoryRowSavesTheSubprojectBeingInsertedAndTakesItsKey) {
    m->ProjectsDetail->insert();
    m->ProjectsDetail->setValue("Name", "Harbour");
    m->ProjectsDetail->post();
    m->SubProjectsDetail->insert();
    m->SubProjectsDetail->setValue("Name", "Crane");

    DataSet& history = *m->SubProjectHistoryQ;
    // Inserting history while the subproject is still in Insert posts the subproject first, so
    // history can take its new key.
    history.insert();
    EXPECT_EQ(m->SubProjectsDetail->state(), DataSetState::Browse);
    const qint64 key =
        db.scalar("SELECT SubProjectID FROM SubProjects WHERE Name = 'Crane'").toLongLong();
    ASSERT_GT(key, 0);
    EXPECT_EQ(history.integer("SubProjectID"), key);
    EXPECT_EQ(history.integer("SubProjectStatusID"), 1);

    history.setValue("Date", QDateTime(QDate(2026, 3, 14), QTime(0, 0)));
    history.post();
    // Reopened on the current subproject, with the status name looked up afresh.
    EXPECT_EQ(history.parameter("SPID").toLongLong(), key);
    ASSERT_EQ(history.recordCount(), 1);
    EXPECT_EQ(history.integer("SubProjectID"), key);
    EXPECT_FALSE(history.text("Status").isEmpty());
}

// --- views others read

TEST_F(DataRulesTest, SavingARoleRefreshesTheTwoStepCompanyNameLookup) {
    // A contact PeopleTableEX has not seen yet.
    addContact("Ada Quint");
    const QVariant person = m->PeopleCompanyDet->value("PersonID");
    // A key of -1 shows that PeopleTableEX has not read the new contact yet.
    EXPECT_EQ(m->PeopleTableEX->indexOfKey("PersonID", person), -1);

    m->ProjectsDetail->insert();
    m->ProjectsDetail->setValue("Name", "Harbour");
    m->ProjectsDetail->post();
    m->SubProjectsDetail->insert();
    // The subproject is saved with no name set.
    m->SubProjectsDetail->post();
    m->PeopleDetail->insert();
    m->PeopleDetail->setValue("PersonID", person);
    // Saving this role must refresh PeopleTableEX so it contains the contact, which the company
    // name lookup needs.
    m->PeopleDetail->post();

    EXPECT_NE(m->PeopleTableEX->indexOfKey("PersonID", person), -1);
    EXPECT_EQ(m->PeopleDetail->text("CompanyName"), "My company");
}

TEST_F(DataRulesTest, PuttingAContactIntoEditRereadsThePeopleTable) {
    addContact("Ada Quint");
    // Written behind the module's back through a second data set on the same table.
    DataSet other("Other", m->MainADOConnection, "People");
    other.open();
    other.insert();
    other.setValue("Name", "Bo Rinne");
    other.post();
    const int before = m->PeopleTable->recordCount();

    // Entering Edit rereads PeopleTable, so its count grows by the one row added behind it.
    m->PeopleCompanyDet->edit();
    EXPECT_EQ(m->PeopleTable->recordCount(), before + 1);
}

TEST_F(DataRulesTest, SuggestionListsTakeASavedContactsValuesOnceInSortedPlace) {
    addContact("Ada Quint", "Baker");
    addContact("Bo Rinne", "Tailor");
    addContact("Cy Sand", "Mason");
    addContact("Di Tor", "Mason");
    addContact("Ed Ure", "");
    // Five contacts give three entries: the duplicate "Mason" appears once, the empty profession
    // is left out, and the list is sorted.
    EXPECT_EQ(m->professionList(), QStringList({"Baker", "Mason", "Tailor"}));

    // Edits the contact saved last, which is still the current row.
    m->PeopleCompanyDet->edit();
    m->PeopleCompanyDet->setValue("Company", "Northwind");
    m->PeopleCompanyDet->setValue("OfferedSolution", "Cranes");
    m->PeopleCompanyDet->post();
    EXPECT_EQ(m->companyList(), QStringList({"Northwind"}));
    EXPECT_EQ(m->solutionList(), QStringList({"Cranes"}));
}

// --- name checks

struct NameCase {
    const char* label;
    const char* boxText;
    bool saved;
};

class NameCheckTest : public DataRulesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameCheckTest, ContactAndAccountNamesAreCheckedFromTheirBoxes) {
    const NameCase c = GetParam();
    int contactFocus = 0, accountFocus = 0;
    // Both boxes return the case's text; the focus callbacks only count how often a refused save
    // moved the focus there.
    m->setContactNameBox({[&] { return QString::fromUtf8(c.boxText); }, [&] { ++contactFocus; }});
    m->setAccountNameBox({[&] { return QString::fromUtf8(c.boxText); }, [&] { ++accountFocus; }});

    struct Target {
        DataSet* ds;
        const char* field;
        const char* table;
        int* focus;
    };
    for (const Target t :
         {Target{m->PeopleCompanyDet.get(), "Name", "People", &contactFocus},
          Target{m->AccountsTable.get(), "AccountName", "Accounts", &accountFocus}}) {
        SCOPED_TRACE(t.table);
        t.ds->insert();
        t.ds->setValue(t.field, QString::fromUtf8(c.boxText));
        // A city is typed as well, so the test can show that other typed fields survive a refusal.
        t.ds->setValue(t.ds == m->AccountsTable.get() ? "AccountCity" : "HACity", "Oslo");
        if (c.saved)
            t.ds->post();
        else
            EXPECT_THROW(t.ds->post(), Abort); // silent: the GUI layer shows nothing for it
        const int rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.table)).toInt();
        if (c.saved) {
            EXPECT_EQ(rows, 1);
            EXPECT_EQ(t.ds->state(), DataSetState::Browse);
            EXPECT_EQ(*t.focus, 0);
        } else {
            EXPECT_EQ(rows, 0);
            // A refusal leaves the row in Insert with the city kept, focuses the box once, and
            // writes nothing.
            EXPECT_EQ(t.ds->state(), DataSetState::Insert);
            EXPECT_EQ(t.ds->text(t.ds == m->AccountsTable.get() ? "AccountCity" : "HACity"),
                      "Oslo");
            EXPECT_EQ(*t.focus, 1);
        }
    }
    // No case, refused or saved, shows a message box.
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

// Names made only of blanks or tabs are refused, while "  Ada " is accepted, so the check looks at
// the name without its surrounding blanks.
INSTANTIATE_TEST_SUITE_P(Names, NameCheckTest,
                         ::testing::Values(NameCase{"Empty", "", false},
                                           NameCase{"ThreeBlanks", "   ", false},
                                           NameCase{"TabAndBlank", "\t ", false},
                                           NameCase{"Name", "Ada", true},
                                           NameCase{"PaddedName", "  Ada ", true},
                                           NameCase{"Unicode", "Zoë 李雷", true}),
                         [](const auto& info) { return std::string(info.param.label); });

// With no box set, the row's own Name field is checked, and blanks alone are refused there too.
TEST_F(DataRulesTest, WithoutANameBoxTheRowsOwnNameIsChecked) {
    m->PeopleCompanyDet->insert();
    m->PeopleCompanyDet->setValue("Name", "  ");
    EXPECT_THROW(m->PeopleCompanyDet->post(), Abort);
    EXPECT_EQ(m->PeopleCompanyDet->state(), DataSetState::Insert);
    m->PeopleCompanyDet->setValue("Name", "Zoë 李雷");
    m->PeopleCompanyDet->post();
    EXPECT_EQ(db.scalar("SELECT Name FROM People").toString(), "Zoë 李雷");
}

// --- the alert time of calendar events

struct AlertCase {
    const char* label;
    const char* start;
    QVariant before;
    QTime expected; // invalid: the save is refused with `error`
    const char* error;
};

class AlertTimeTest : public DataRulesTest, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertTimeTest, AlertIsTheStartLessTheMinutesBeforeOnTheEventsDay) {
    const AlertCase c = GetParam();
    openDay("3/14/2026");
    DataSet& events = *m->DayEvents;
    events.insert();
    events.setValue("Action", "Site visit");
    events.setValue("StartTime", QString::fromLatin1(c.start));
    events.setValue("ReminderBefore", c.before);

    if (c.expected.isValid()) {
        events.post();
        // The file stores the time as a day number, so both sides are compared in whole minutes.
        EXPECT_EQ(events.dateTime("Time"), QDateTime(QDate(2026, 3, 14), c.expected));
        EXPECT_EQ(wholeMinutes(db.scalar("SELECT Time FROM CalendarEvents").toDouble()),
                  wholeMinutes(toDays(QDateTime(QDate(2026, 3, 14), c.expected))));
    } else {
        try {
            events.post();
            FAIL() << "the save went through";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.error));
        }
        EXPECT_EQ(events.state(), DataSetState::Insert);
        EXPECT_EQ(events.text("Action"), "Site visit");
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CalendarEvents").toInt(), 0);
    }
}

// Worked cases: 4:05 PM is 16:05, minus 65 minutes gives 15:00. 11:59 PM minus 1439 minutes gives
// 0:00. The seconds of 9:30:45 are dropped before subtracting. 1:00 AM minus 90 would fall on the
// previous day, so it is refused, with 60 offered as the most allowed. Negative minutes are
// refused even without a start time.
INSTANTIATE_TEST_SUITE_P(
    Table, AlertTimeTest,
    ::testing::Values(
        AlertCase{"Quarter", "9:30 AM", 15, QTime(9, 15), ""},
        AlertCase{"None", "9:30 AM", 0, QTime(9, 30), ""},
        AlertCase{"ThreeHours", "9:30 AM", 180, QTime(6, 30), ""},
        AlertCase{"NinetyMinutes", "9:30 AM", 90, QTime(8, 0), ""},
        AlertCase{"EmptyMinutes", "9:30 AM", QVariant(), QTime(9, 30), ""},
        AlertCase{"SecondsDropped", "9:30:45 AM", 15, QTime(9, 15), ""},
        AlertCase{"Afternoon", "4:05 PM", 65, QTime(15, 0), ""},
        AlertCase{"JustAfterMidnight", "1:00 AM", 45, QTime(0, 15), ""},
        AlertCase{"ToMidnight", "1:00 AM", 60, QTime(0, 0), ""},
        // Refused by 16-bit arithmetic before; a valid alert on the same day.
        AlertCase{"BeyondThreeHours", "6:00 AM", 200, QTime(2, 40), ""},
        AlertCase{"WholeDay", "11:59 PM", 1439, QTime(0, 0), ""},
        AlertCase{"PreviousDay", "1:00 AM", 90, QTime(),
                  "An alert 90 minutes before 1:00 AM would fall before the event's day "
                  "(3/14/2026). Choose at most 60 minutes."},
        AlertCase{"Negative", "9:30 AM", -5, QTime(),
                  "The alert cannot come -5 minutes before the event: the minutes before must be "
                  "0 or more."},
        AlertCase{"NegativeWithoutStart", "", -5, QTime(),
                  "The alert cannot come -5 minutes before the event: the minutes before must be "
                  "0 or more."},
        AlertCase{"NotATime", "half past nine", 15, QTime(),
                  "'half past nine' is not a valid time."},
        AlertCase{"HourOutOfRange", "25:00", 0, QTime(), "'25:00' is not a valid time."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DataRulesTest, EmptyStartTimeKeepsTheAlertAndZeroesEmptyMinutes) {
    openDay("3/14/2026");
    DataSet& events = *m->DayEvents;
    events.insert();
    events.setValue("StartTime", "9:30 AM");
    events.setValue("ReminderBefore", 15);
    events.post();

    // Clearing both fields keeps the alert at 9:15. The minutes save as 0 and the start time as
    // empty text, and neither field becomes null.
    events.edit();
    events.setValue("StartTime", QVariant());
    events.setValue("ReminderBefore", QVariant());
    events.post();
    EXPECT_EQ(events.dateTime("Time"), QDateTime(QDate(2026, 3, 14), QTime(9, 15)));
    EXPECT_EQ(events.integer("ReminderBefore"), 0);
    EXPECT_FALSE(events.isNull("ReminderBefore"));
    EXPECT_EQ(events.text("StartTime"), "");
    EXPECT_FALSE(events.isNull("StartTime"));
}

TEST_F(DataRulesTest, AFailedAlertCanBeCorrectedAndSaved) {
    openDay("3/14/2026");
    DataSet& events = *m->DayEvents;
    events.insert();
    events.setValue("StartTime", "1:00 AM");
    events.setValue("ReminderBefore", 90);
    // 1:00 AM minus 90 minutes would fall on the previous day. The refusal leaves the row in
    // Insert, so it can be corrected: 1:00 minus 30 gives 0:30.
    EXPECT_THROW(events.post(), DataError);
    events.setValue("ReminderBefore", 30);
    events.post();
    EXPECT_EQ(events.dateTime("Time"), QDateTime(QDate(2026, 3, 14), QTime(0, 30)));
    EXPECT_EQ(db.scalar("SELECT DayID FROM CalendarEvents").toLongLong(),
              m->DaysTable->integer("DayID"));
}

} // namespace
} // namespace px
