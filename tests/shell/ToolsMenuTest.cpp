// The analysis, filters, follow-up, calendar and reminders commands of the Tools menu of a started
// Pellucor.
#include "ModalWindows.h"
#include "QtPrinters.h"
#include "RecordingViewer.h"
#include "TestDatabase.h"
#include "analysis/ContactFiltersWindow.h"
#include "data/DataSet.h"
#include "data/DateTimes.h"
#include "data/MainDataModule.h"
#include "planner/CalendarWindow.h"
#include "planner/FollowUpWindow.h"
#include "platform/doubles/FakePlatform.h"
#include "reminders/RemindersWindow.h"
#include "shell/DatabaseHelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/PellucorStartup.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace px {
namespace {

// Each test runs a started Pellucor against a fresh test database, with fake platform services and
// a viewer that records previews instead of showing them; rows must be written before start() so
// the startup reads them.
class ToolsMenuTest : public ::testing::Test {
protected:
    // Fake platform services: the message boxes shown are recorded in fakes.boxes->shown, and the
    // clock is fakes.clockFake, which start() sets.
    ScopedFakePlatform fakes;
    TestDatabase db;
    // Records the caption and printed lines of each report the program previews.
    RecordingViewer viewer;
    // Held by pointer so that TearDown, and each case of the reminders test, can end the program
    // and start it again.
    std::unique_ptr<PellucorStartup> startup;

    // `company` is SQL text spliced into "SELECT %1" and read with db.scalar, so the default gives
    // the first company, the one the workspace shows, and "(SELECT MAX(CompanyID) FROM Companies)"
    // gives the company added last; a null `importance` stores a null value.
    void addContact(const char* name, const char* type, const char* importance,
                    const char* company = "(SELECT MIN(CompanyID) FROM Companies)") {
        db.insert("People", {{"Name", QString::fromLatin1(name)},
                             {"PersonType", QString::fromLatin1(type)},
                             {"CustoemrImportance",
                              importance ? QVariant(QString::fromLatin1(importance)) : QVariant()},
                             {"CompanyID", db.scalar(QStringLiteral("SELECT %1").arg(company))}});
    }
    void start() {
        startup = std::make_unique<PellucorStartup>(db.folder() + "Pellucor", &viewer);
        // On failure ASSERT_TRUE returns from start(), so the clock is left unset and the caller
        // goes on.
        ASSERT_TRUE(startup->start());
        // Commands triggered from here on see this time: "3/14/2026, 9:05:07 AM" in the report and
        // "3/14/2026" in the calendar and reminders expectations come from it.
        fakes.clockFake->current = QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7));
    }
    // Ends the program while the fakes, database and viewer it was given still exist.
    void TearDown() override { startup.reset(); }

    // Triggers the command and reports whether the filters window was the modal window
    // it opened, closing it.
    bool filtersOpenedBy(QAction* command) {
        // Stays false unless a modal window opens and it is the filters window.
        bool opened = false;
        duringModal([&] { command->trigger(); },
                    [&](QWidget* window) {
                        opened = window == startup->filtersWindow;
                        window->close();
                    });
        return opened;
    }
    // Runs the command and reports which window it opened modally, closing it after
    // `inside` has looked at it.
    QWidget* modalOpenedBy(const std::function<void()>& command,
                           const std::function<void()>& inside = {}) {
        // When the command opens no modal window, the tests expect nullptr back and `inside` is
        // not run.
        return duringModal(command, [&](QWidget* window) {
            if (inside)
                inside();
            window->close();
        });
    }
};

// Ann and Bo belong to the first company and Cy to "Other", so the report counts only the two
// current contacts: 2 records, 1 customer = 50.00%; Bo's null importance still counts as a record.
TEST_F(ToolsMenuTest, LookupDataAnalysisPreviewsTheReportOfTheCurrentCompany) {
    addContact("Ann", "Customer", "High");
    addContact("Bo", "Prospect", nullptr);
    db.exec("INSERT INTO Companies (Name) VALUES ('Other')");
    addContact("Cy", "Customer", "High", "(SELECT MAX(CompanyID) FROM Companies)");
    start();
    ASSERT_TRUE(startup->mainWindow->lookupAnalysisAction->isEnabled());

    startup->mainWindow->lookupAnalysisAction->trigger();

    // One preview only, and printed.front() holds its lines in order.
    ASSERT_EQ(viewer.captions, QStringList{"Lookup Data Analysis Report"});
    const QStringList& lines = viewer.printed.front();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 4), QStringList({"Lookup Data Analysis Report", "3/14/2026, 9:05:07 AM",
                                            "Total number of records = 2 [100%]",
                                            "Number of customers = 1 [50.00%]"}));
    // The report ends with the split by type: 1 of 2 customers and 1 of 2 prospects, 50 each.
    EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({"Customers: 50", "Prospects: 50"}));
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

// The only contact is in "Other", so the current company has none.
TEST_F(ToolsMenuTest, FiltersOpensOnlyWhenTheCurrentCompanyHasContacts) {
    db.exec("INSERT INTO Companies (Name) VALUES ('Other')");
    addContact("Cy", "Customer", "High", "(SELECT MAX(CompanyID) FROM Companies)");
    start();
    ASSERT_TRUE(startup->mainWindow->filtersAction->isEnabled());

    // Instead of opening the window, the command shows one information box.
    EXPECT_FALSE(filtersOpenedBy(startup->mainWindow->filtersAction));
    ASSERT_EQ(fakes.boxes->shown.size(), 1u);
    EXPECT_EQ(fakes.boxes->shown[0].kind, FakeMessageBoxes::Kind::Information);
    EXPECT_EQ(fakes.boxes->shown[0].text, QStringLiteral("The database is empty."));
    // Lookup analysis refuses in the same way: a second box, and no report previewed.
    EXPECT_FALSE(filtersOpenedBy(startup->mainWindow->lookupAnalysisAction));
    EXPECT_EQ(fakes.boxes->shown.size(), 2u);
    EXPECT_TRUE(viewer.captions.isEmpty());
}

TEST_F(ToolsMenuTest, FiltersOpensTheFiltersWindowModally) {
    addContact("Ann", "Customer", "High");
    start();
    EXPECT_TRUE(filtersOpenedBy(startup->mainWindow->filtersAction));
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

// No contacts are added, and the calendar opens all the same.
TEST_F(ToolsMenuTest, CalendarPlannerShowsTheCalendarModallyOnToday) {
    start();
    ASSERT_TRUE(startup->mainWindow->calendarAction->isEnabled());
    bool modal = false, helpShown = false;
    QDate shownDay;
    duringModal([&] { startup->mainWindow->calendarAction->trigger(); },
                [&](QWidget* window) {
                    modal = window == startup->calendarWindow;
                    // Read while the window is still open, because it is closed before duringModal
                    // returns.
                    shownDay = startup->calendarWindow->calendar->selectedDate();
                    // The database-usage window opens beside it, modeless, and belongs to
                    // it so that it takes input although the calendar is modal.
                    QTest::mouseClick(startup->calendarWindow->databaseUsageButton, Qt::LeftButton);
                    helpShown =
                        startup->databaseHelpWindow->isVisible() &&
                        !startup->databaseHelpWindow->isModal() &&
                        startup->databaseHelpWindow->parentWidget() == startup->calendarWindow;
                    startup->databaseHelpWindow->close();
                    window->close();
                });
    EXPECT_TRUE(modal);
    EXPECT_TRUE(helpShown);
    EXPECT_EQ(shownDay, QDate(2026, 3, 14));
    // Opening the calendar writes the shown day to CalendarDays as month/day/year text.
    EXPECT_EQ(db.scalar("SELECT Day FROM CalendarDays").toString(), "3/14/2026");
    EXPECT_FALSE(startup->calendarWindow->isVisible());
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(ToolsMenuTest, FollowUpFromTheMenuOrTheWorkspaceOpensTheFollowUpWindowModally) {
    addContact("Ann", "Customer", "High");
    start();
    QAction* command = startup->mainWindow->followUpAction;
    ASSERT_TRUE(command->isEnabled());
    // The menu command and the workspace's openFollowUp lead to the same window.
    EXPECT_EQ(modalOpenedBy([&] { command->trigger(); }), startup->followUpWindow);
    EXPECT_EQ(modalOpenedBy([&] { startup->workspace->openFollowUp(); }), startup->followUpWindow);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(ToolsMenuTest, FollowUpOpensNothingWhenTheCurrentCompanyHasNoContacts) {
    db.exec("INSERT INTO Companies (Name) VALUES ('Other')");
    addContact("Cy", "Customer", "High", "(SELECT MAX(CompanyID) FROM Companies)");
    start();
    EXPECT_EQ(modalOpenedBy([&] { startup->mainWindow->followUpAction->trigger(); }), nullptr);
    EXPECT_EQ(modalOpenedBy([&] { startup->workspace->openFollowUp(); }), nullptr);
    const FakeMessageBoxes::Shown empty{FakeMessageBoxes::Kind::Information,
                                        QStringLiteral("The database is empty.")};
    // Each of the two refused attempts adds the same box, in order.
    EXPECT_EQ(fakes.boxes->shown, std::vector<FakeMessageBoxes::Shown>({empty, empty}));
}

TEST_F(ToolsMenuTest, RemindersListsTheCurrentCompanysContactsDueToday) {
    // One setup of the current company's contacts, with the window and boxes it should give.
    struct Case {
        const char* what;
        const char* ownFlag; // nullptr: the current company has no contact
        bool shown;
        std::vector<FakeMessageBoxes::Shown> boxes;
    };
    const Case cases[] = {
        {"no contact", nullptr, false, {}},
        {"none due",
         "FALSE",
         false,
         {{FakeMessageBoxes::Kind::Information, "No reminders for today."}}},
        {"one due", "TRUE", true, {}},
    };
    // 1980-03-14 shares month and day with the fake today, so a flagged contact with this birthday
    // is due; toDays gives the number stored in Birthday.
    const double birthday = toDays(QDate(1980, 3, 14));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case ends the program, clears the recorded boxes and keeps only the first company,
        // so the cases do not see each other's rows.
        startup.reset();
        fakes.boxes->shown.clear();
        db.exec("DELETE FROM People");
        db.exec("DELETE FROM Companies WHERE CompanyID > (SELECT MIN(CompanyID) FROM Companies)");
        if (c.ownFlag) {
            addContact("Ann", "Customer", "High");
            addContact("Bo", "Prospect", nullptr);
            // Breminder is stored as the text 'TRUE' or 'FALSE'; Bo gets no birthday and is never
            // due.
            db.exec("UPDATE People SET Birthday = ?, Breminder = ? WHERE Name = 'Ann'",
                    {birthday, QString::fromLatin1(c.ownFlag)});
        }
        // Due today, but in a company the workspace does not show.
        db.exec("INSERT INTO Companies (Name) VALUES ('Other')");
        // Cy is due and flagged in every case, so an empty list or "No reminders for today." shows
        // that other companies are left out.
        addContact("Cy", "Customer", "High", "(SELECT MAX(CompanyID) FROM Companies)");
        db.exec("UPDATE People SET Birthday = ?, Breminder = 'TRUE' WHERE Name = 'Cy'", {birthday});
        start();
        QAction* command = startup->mainWindow->remindersAction;
        ASSERT_TRUE(command->isEnabled());
        if (c.ownFlag)
            startup->dataModule->PeopleCompanyDet->moveTo(1);
        QStringList seen;
        QWidget* modal = modalOpenedBy([&] { command->trigger(); },
                                       [&] {
                                           RemindersWindow* w = startup->remindersWindow;
                                           // Row 1 is Ann with reason "Birthday", and the count is
                                           // 1 because Cy is not listed.
                                           seen << w->label->text() << w->cellText(1, 1)
                                                << w->cellText(3, 1)
                                                << QString::number(w->reminderCount());
                                       });
        // The cast gives both branches of the conditional the type QWidget*.
        EXPECT_EQ(modal, c.shown ? static_cast<QWidget*>(startup->remindersWindow) : nullptr);
        EXPECT_EQ(seen, c.shown ? QStringList({"Reminders for 3/14/2026", "Ann", "Birthday", "1"})
                                : QStringList());
        EXPECT_EQ(fakes.boxes->shown, c.boxes);
        if (c.ownFlag) {
            EXPECT_EQ(startup->dataModule->PeopleCompanyDet->currentIndex(), 0);
        }
    }
}

// Whether Qt told the window that a modal window blocks it.
class BlockWatch : public QObject {
public:
    // Follows the last WindowBlocked or WindowUnblocked event the watched window got.
    bool blocked = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked)
            blocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            blocked = false;
        // Returns false, so every event still reaches the window.
        return false;
    }
};

TEST_F(ToolsMenuTest, DatabaseUsageFromTheFollowUpWindowCanBeUsedWhileItIsOpen) {
    addContact("Ann", "Customer", "High");
    start();
    BlockWatch watch;
    startup->databaseHelpWindow->installEventFilter(&watch);
    // These start opposite to the expected results, so the test fails if the callback never runs.
    bool shown = false, blocked = true;
    modalOpenedBy([&] { startup->mainWindow->followUpAction->trigger(); },
                  [&] {
                      startup->followUpWindow->databaseUsageButton->click();
                      // Lets Qt deliver the show and WindowBlocked/WindowUnblocked events before
                      // the state is read.
                      QApplication::processEvents();
                      shown = startup->databaseHelpWindow->isVisible();
                      blocked = watch.blocked;
                      startup->databaseHelpWindow->close();
                  });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(blocked);
}

} // namespace
} // namespace px
