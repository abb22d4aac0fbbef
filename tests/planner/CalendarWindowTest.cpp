/*
 * Drives CalendarWindow through its real widgets. The tests show it as the active window, click
 * dates in the month calendar, type into the grid's cell editors and press the navigator's
 * buttons. They then check the stored rows, the data sets' states and the fake message boxes. The
 * fixture sets the fake clock to a fixed today before building the MainDataModule and the window,
 * so every "today" the code reads is that date. Parameterised suites cover how the alert time is
 * worked out or refused, the confirmation before a delete, and times on days when the clocks
 * change.
 */
#include "planner/CalendarWindow.h"

#include "DrawnText.h"
#include "ListCells.h"
#include "TestDatabase.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "data/DateTimes.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <memory>

namespace px {
namespace {

class CalendarWindowTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    std::unique_ptr<MainDataModule> m;
    std::unique_ptr<CalendarWindow> form;
    const QDate today{2026, 3, 14};

    void SetUp() override {
        // Set before the module and window exist, so anything they read as the current time at
        // construction or first show is this one.
        fakes.clockFake->current = QDateTime(today, QTime(10, 20));
        m = std::make_unique<MainDataModule>();
        openDataModule(*m, db);
        form = std::make_unique<CalendarWindow>(*m);
    }
    // An event already planned: a day row and its event, read as the program reads them.
    void addEvent(const QString& day, const QString& start, const QString& subject) {
        // Rows are written straight to the database, so both data sets are refreshed to show them.
        const qint64 id = db.insert("CalendarDays", {{"Day", day}});
        db.insert("CalendarEvents", {{"DayID", id}, {"StartTime", start}, {"Action", subject}});
        m->DaysTable->refresh();
        m->DayEvents->refresh();
    }
    void TearDown() override {
        // The window was built on the module, so it is destroyed first.
        form.reset();
        m.reset();
    }

    int dayRows() { return db.scalar("SELECT COUNT(*) FROM CalendarDays").toInt(); }
    int eventRows() { return db.scalar("SELECT COUNT(*) FROM CalendarEvents").toInt(); }

    // Shows the window as the active one, so that clicks and keys reach its controls.
    void open() {
        form->show();
        // Until the window is active, clicks and key presses sent by QTest may not reach its
        // controls, hence the wait.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Clicks a date in the month calendar, turning to its month first as the arrows do.
    void clickDay(const QDate& date) {
        // setCurrentPage turns the calendar to the date's month, so the cell looked for below is
        // on screen.
        form->calendar->setCurrentPage(date.year(), date.month());
        auto* view = form->calendar->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        QAbstractItemModel* model = view->model();
        // Six weeks of seven days, after the row of day names and the week numbers.
        const int top = model->rowCount() - 6, left = model->columnCount() - 7;
        QList<QModelIndex> cells;
        for (int r = top; r < model->rowCount(); ++r)
            for (int c = left; c < model->columnCount(); ++c)
                cells << model->index(r, c);
        // The days before the first "1" belong to the month before.
        qsizetype first = 0;
        // The first cell that reads 1 is the first of the shown month; if that is cell 3, day 20
        // is cell 3 + 20 − 1 = 22.
        while (first < cells.size() && cells[first].data().toInt() != 1)
            ++first;
        const QModelIndex cell = cells.value(first + date.day() - 1);
        // Makes sure the cell found shows the day wanted before clicking it.
        ASSERT_EQ(cell.data().toInt(), date.day());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }

    DBGrid* grid() const { return form->eventsGrid; }
    QWidget* cellEditor() const {
        // Only a focus widget inside the grid counts, so this is the open cell editor or null.
        QWidget* w = QApplication::focusWidget();
        return w && grid()->isAncestorOf(w) ? w : nullptr;
    }
    void clickNavigator(DBNavigator::Button which) {
        QTest::mouseClick(form->eventsNavigator->button(which), Qt::LeftButton);
    }
    // Clicks a cell of the grid's current row and types into its editor.
    void typeInCell(int column, const QString& text) {
        const QModelIndex cell = grid()->model()->index(grid()->currentIndex().row(), column);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(cell).center());
        QWidget* editor = cellEditor();
        ASSERT_NE(editor, nullptr) << column;
        // What the cell holds is replaced, as after Ctrl+A.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }
    // A new event typed into the grid as a user does: the insert button, the start time,
    // a subject, the minutes, and the save button.
    void planEvent(const QString& start, const QString& subject, const QString& minutes) {
        clickNavigator(DBNavigator::Insert);
        // Columns 0, 2 and 4 are the start time, the subject and the alert minutes, in the order
        // of the grid's columns.
        typeInCell(0, start);
        typeInCell(2, subject);
        typeInCell(4, minutes);
        clickNavigator(DBNavigator::Post);
    }
    // The stored alert of the only event, to the whole minute, as wall-clock time.
    qint64 storedAlertMinute() {
        // The stored Time is a number of days, which wholeMinutes turns into whole minutes;
        // minuteOf converts the expected date and time the same way, taking them as UTC so no zone
        // shift alters the wall-clock time.
        return wholeMinutes(db.scalar("SELECT Time FROM CalendarEvents").toDouble());
    }
    static qint64 minuteOf(const QDate& date, const QTime& time) {
        return wholeMinutes(toDays(QDateTime(date, time, Qt::UTC)));
    }
};

TEST_F(CalendarWindowTest, HasTheCalendarTheDayFieldTheGridAndItsButtons) {
    EXPECT_EQ(form->objectName(), "CalendarForm");
    EXPECT_EQ(form->windowTitle(), "Calendar/Planner");
    // Equal minimum and maximum sizes keep the window at a fixed size.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);

    ASSERT_EQ(form->findChild<QCalendarWidget*>("MonthCalendar1"), form->calendar);
    EXPECT_EQ(form->calendar->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(form->calendar->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    EXPECT_EQ(form->eventsForLabel->text(), "Events for");
    EXPECT_TRUE(form->dayEdit->isReadOnly());
    EXPECT_TRUE(form->dayEdit->font().bold());
    EXPECT_EQ(form->dayEdit->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(form->databaseUsageButton->toolTip(), "Database Usage");
    EXPECT_TRUE(form->databaseUsageButton->autoRaise());

    QAbstractItemModel* columns = grid()->model();
    ASSERT_EQ(columns->columnCount(), 6);
    const struct {
        const char* field;
        const char* title;
        int width; // 0: hidden
    } expected[] = {{"StartTime", "Start time", 80},
                    {"EndTime", "End time", 80},
                    {"Action", "Subject", 335},
                    {"Reminder", "", 0},
                    {"ReminderBefore", "Alert before (min)", 85},
                    {"Time", "Alert time", 0}};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid()->columns()[c].field, expected[c].field) << c;
        EXPECT_EQ(grid()->isColumnHidden(c), expected[c].width == 0) << c;
        if (expected[c].width) {
            EXPECT_EQ(columns->headerData(c, Qt::Horizontal).toString(), expected[c].title);
            // The given width, or more where the font needs it for the whole title.
            EXPECT_GE(grid()->columnWidth(c), expected[c].width) << c;
            // Besides the given width, each visible column must be at least as wide as the
            // header's size hint, so its title fits.
            EXPECT_GE(grid()->columnWidth(c), grid()->horizontalHeader()->sectionSizeHint(c)) << c;
        }
    }
    EXPECT_EQ(columns->headerData(5, Qt::Horizontal).toString(), "Alert time");
    EXPECT_EQ(grid()->columns()[3].pickList, QStringList({"True", "False"}));
    EXPECT_FALSE(grid()->horizontalHeader()->isHidden());
    EXPECT_EQ(grid()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

    const char* const buttons[] = {"First",  "Prior", "Next",   "Last",   "Insert",
                                   "Delete", "Post",  "Cancel", "Refresh"};
    for (const char* b : buttons)
        EXPECT_NE(form->eventsNavigator->findChild<QToolButton*>(QStringLiteral("DBNavigator1") +
                                                                 QLatin1String(b)),
                  nullptr)
            << b;
}

TEST_F(CalendarWindowTest, TheTimeAndMinuteDropDownsShowTwelveRowsOfTheirChoices) {
    open();
    // A new row is inserted so that the cells open editors.
    clickNavigator(DBNavigator::Insert);
    const struct {
        int column;
        int count;
        const char* first;
        const char* last;
    } lists[] = {
        {0, 36, "6:00 AM", "11:30 PM"}, {1, 36, "6:00 AM", "11:30 PM"}, {4, 12, "0", "180"}};
    for (const auto& list : lists) {
        const QModelIndex cell = grid()->model()->index(grid()->currentIndex().row(), list.column);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(cell).center());
        QComboBox* combo = nullptr;
        // The focus may sit on a widget inside the combo box, so the loop walks up the parents
        // until it finds one.
        for (QWidget* w = cellEditor(); w && !combo; w = w->parentWidget())
            combo = qobject_cast<QComboBox*>(w);
        ASSERT_NE(combo, nullptr) << list.column;
        EXPECT_TRUE(combo->isEditable());
        EXPECT_EQ(combo->maxVisibleItems(), 12);
        ASSERT_EQ(combo->count(), list.count);
        EXPECT_EQ(combo->itemText(0), list.first);
        EXPECT_EQ(combo->itemText(list.count - 1), list.last);
    }
}

TEST_F(CalendarWindowTest, FirstOpeningOfTheDayAddsOneDayRowAndTheNextNone) {
    ASSERT_EQ(dayRows(), 0);
    open();
    // The first opening selects today, which adds its row.
    EXPECT_EQ(dayRows(), 1);
    EXPECT_EQ(db.scalar("SELECT Day FROM CalendarDays").toString(), "3/14/2026");
    EXPECT_EQ(form->calendar->selectedDate(), today);
    EXPECT_EQ(form->dayEdit->text(), "3/14/2026");
    EXPECT_EQ(m->DaysTable->text("Day"), "3/14/2026");

    form->close();
    open();
    // Opening again finds today's row and adds none, with no error shown.
    EXPECT_EQ(dayRows(), 1);
    EXPECT_EQ(form->dayEdit->text(), "3/14/2026");
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(CalendarWindowTest, OpeningOverAnotherWindowSelectsTodayTwice) {
    QWidget mainWindow;
    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    int tries = 0; // each selection tries to add the day first
    // Counts each move of DaysTable into Insert while the window opens over the other window.
    QObject::connect(m->DaysTable.get(), &DataSet::stateChanged, form.get(),
                     [&tries](DataSetState s) { tries += s == DataSetState::Insert; });

    open();
    // Two tries and still one row: the second try finds the row the first one added, with no
    // error.
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(dayRows(), 1);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(CalendarWindowTest, FiveClicksOnFiveDaysAddFiveDayRows) {
    open();
    ASSERT_EQ(dayRows(), 1);
    // The dates include one in the next month and one in the previous year, so clickDay has to
    // turn pages; together with today's row they make six rows.
    const QDate days[] = {QDate(2026, 3, 2), QDate(2026, 3, 20), QDate(2026, 3, 31),
                          QDate(2026, 4, 1), QDate(2025, 12, 25)};
    for (const QDate& day : days) {
        clickDay(day);
        EXPECT_EQ(form->dayEdit->text(), day.toString("M/d/yyyy"));
        EXPECT_EQ(m->DaysTable->text("Day"), day.toString("M/d/yyyy"));
    }
    EXPECT_EQ(dayRows(), 6);
    EXPECT_EQ(eventRows(), 0);
    // A day clicked again is found, not added.
    clickDay(QDate(2026, 3, 20));
    EXPECT_EQ(dayRows(), 6);
    EXPECT_EQ(form->dayEdit->text(), "3/20/2026");
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(CalendarWindowTest, TheGridListsTheEventsOfTheDayClicked) {
    addEvent("3/20/2026", "9:00 AM", "Call Ann");
    open();
    // Nothing is planned for today, so the grid starts empty.
    EXPECT_EQ(grid()->dataModel()->rowCount(), 0);
    clickDay(QDate(2026, 3, 20));
    ASSERT_EQ(grid()->dataModel()->rowCount(), 1);
    EXPECT_EQ(grid()->model()->index(0, 2).data().toString(), "Call Ann");
}

struct AlertCase {
    const char* label;
    const char* start;
    const char* minutes;
    // alert is the expected wall-clock alert time on the event's day; a null QTime marks a case
    // that must be refused with error.
    QTime alert; // invalid: refused with `error`
    const char* error;
};

class CalendarAlertTest : public CalendarWindowTest,
                          public ::testing::WithParamInterface<AlertCase> {};

TEST_P(CalendarAlertTest, SavingAnEventTypedInTheGridStoresItsAlertTime) {
    const AlertCase c = GetParam();
    open();
    clickDay(QDate(2026, 3, 20));
    planEvent(QString::fromLatin1(c.start), QStringLiteral("Call Ann"),
              QString::fromLatin1(c.minutes));

    if (c.alert.isValid()) {
        // A saved event must leave no message, bring DayEvents back to Browse, and store the typed
        // texts unchanged next to the computed alert.
        EXPECT_TRUE(fakes.boxes->shown.empty());
        EXPECT_EQ(m->DayEvents->state(), DataSetState::Browse);
        ASSERT_EQ(eventRows(), 1);
        EXPECT_EQ(storedAlertMinute(), minuteOf(QDate(2026, 3, 20), c.alert));
        EXPECT_EQ(db.scalar("SELECT StartTime FROM CalendarEvents").toString(), c.start);
        EXPECT_EQ(db.scalar("SELECT ReminderBefore FROM CalendarEvents").toString(), c.minutes);
        EXPECT_EQ(db.scalar("SELECT Day FROM CalendarDays d JOIN CalendarEvents e ON "
                            "e.DayID = d.DayID")
                      .toString(),
                  "3/20/2026");
    } else {
        // A refused event shows exactly one error box with the given text, stores nothing, and
        // keeps its typed row in Insert.
        ASSERT_EQ(fakes.boxes->shown.size(), 1u);
        EXPECT_EQ(fakes.boxes->shown[0], (FakeMessageBoxes::Shown{FakeMessageBoxes::Kind::Error,
                                                                  QString::fromUtf8(c.error)}));
        EXPECT_EQ(eventRows(), 0);
        EXPECT_EQ(m->DayEvents->state(), DataSetState::Insert);
        EXPECT_EQ(m->DayEvents->text("Action"), "Call Ann");
        EXPECT_EQ(grid()->model()->rowCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalendarAlertTest,
    ::testing::Values(AlertCase{"HalfAnHour", "9:00 AM", "30", QTime(8, 30), ""},
                      AlertCase{"AtTheStart", "9:00 AM", "0", QTime(9, 0), ""},
                      AlertCase{"ThreeHours", "9:30 AM", "180", QTime(6, 30), ""},
                      AlertCase{"BeyondThreeHours", "6:00 AM", "200", QTime(2, 40), ""},
                      AlertCase{"TypedTime", "4:05 PM", "65", QTime(15, 0), ""},
                      AlertCase{
                          "PreviousDay", "1:00 AM", "90", QTime(),
                          "An alert 90 minutes before 1:00 AM would fall before the event's day "
                          "(3/20/2026). Choose at most 60 minutes."},
                      AlertCase{"NotATime", "nine", "15", QTime(), "'nine' is not a valid time."},
                      AlertCase{"NotANumber", "9:00 AM", "abc", QTime(),
                                "'abc' is not a valid integer value for field 'Alert before "
                                "(min)'."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CalendarWindowTest, ARefusedEventCanBeCorrectedAndSaved) {
    open();
    planEvent("1:00 AM", "Call Ann", "90");
    ASSERT_EQ(fakes.boxes->shown.size(), 1u);
    // Correcting only the minutes is enough: the error box count stays at 1, and 1:00 AM − 30
    // gives 0:30 today.
    typeInCell(4, "30");
    clickNavigator(DBNavigator::Post);

    EXPECT_EQ(fakes.boxes->shown.size(), 1u);
    ASSERT_EQ(eventRows(), 1);
    EXPECT_EQ(storedAlertMinute(), minuteOf(today, QTime(0, 30)));
}

TEST_F(CalendarWindowTest, AnEventPickedFromTheDropDownsIsSaved) {
    const QDate day(2026, 3, 20);
    open();
    clickDay(day);
    clickNavigator(DBNavigator::Insert);
    const struct {
        int column;
        const char* item;
    } picks[] = {{0, "9:30 AM"}, {1, "10:00 AM"}, {4, "15"}};
    for (const auto& pick : picks) {
        const QModelIndex cell = grid()->model()->index(grid()->currentIndex().row(), pick.column);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(cell).center());
        QComboBox* combo = nullptr;
        for (QWidget* w = cellEditor(); w && !combo; w = w->parentWidget())
            combo = qobject_cast<QComboBox*>(w);
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        // findText gives the item's row in the popup; scrollTo brings it into the 12 visible rows
        // before the click.
        const QModelIndex item = list->model()->index(combo->findText(pick.item), 0);
        list->scrollTo(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    }
    clickNavigator(DBNavigator::Post);
    EXPECT_TRUE(fakes.boxes->shown.empty());
    ASSERT_EQ(eventRows(), 1);
    EXPECT_EQ(db.scalar("SELECT StartTime || '-' || EndTime FROM CalendarEvents").toString(),
              "9:30 AM-10:00 AM");
    // Start 9:30 with 15 minutes gives an alert at 9:15.
    EXPECT_EQ(storedAlertMinute(), minuteOf(day, QTime(9, 15)));
    // The drop-down lists are no change of window: the day clicked stays.
    EXPECT_EQ(form->calendar->selectedDate(), day);
    EXPECT_EQ(m->DaysTable->text("Day"), "3/20/2026");
}

// Two events of today, planned in the grid and saved.
TEST_F(CalendarWindowTest, UpAndDownInAListCellMoveBetweenEventsAndChangeNothing) {
    open();
    planEvent("9:00 AM", "Call Ann", "30");
    planEvent("11:00 AM", "Visit Bob", "15");
    ASSERT_EQ(eventRows(), 2);
    const auto storedEvents = [this] {
        return db
            .scalar("SELECT group_concat(StartTime || '/' || ReminderBefore || '/' || "
                    "CAST(Time AS TEXT), '; ') FROM CalendarEvents")
            .toString();
    };
    const QString before = storedEvents();
    // In each list cell, Down moves to the second event and Up moves back, leaving DayEvents in
    // Browse.
    for (int column : {0, 1, 4}) {
        SCOPED_TRACE(column);
        const QModelIndex cell = grid()->model()->index(0, column);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(cell).center());
        ASSERT_NE(focusedList(), nullptr);
        QTest::keyClick(focusedList(), Qt::Key_Down);
        EXPECT_EQ(m->DayEvents->currentIndex(), 1);
        EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(1, column));
        ASSERT_NE(focusedList(), nullptr);
        QTest::keyClick(focusedList(), Qt::Key_Up);
        EXPECT_EQ(m->DayEvents->currentIndex(), 0);
        EXPECT_EQ(m->DayEvents->state(), DataSetState::Browse);
    }
    clickNavigator(DBNavigator::Post);
    form->close();
    // After a post and a close, the stored start times, minutes and alert times are unchanged, so
    // the arrow keys moved between rows without choosing a new value.
    EXPECT_EQ(storedEvents(), before);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(CalendarWindowTest, TheStartTimeListOfANewEventOpensAndItsTimeStartsTheEvent) {
    const struct {
        const char* label;
        OpenBy how;
    } ways[] = {{"F4", OpenBy::F4}, {"AltDown", OpenBy::AltDown}, {"Arrow", OpenBy::Arrow}};
    open();
    planEvent("6:00 AM", "Early call", "0");
    ASSERT_EQ(eventRows(), 1);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.label);
        clickNavigator(DBNavigator::Insert);
        ASSERT_EQ(grid()->model()->rowCount(), 2);
        const QModelIndex cell = grid()->model()->index(1, 0);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(cell).center());
        // Held weakly: the list goes when its row does.
        QPointer<QComboBox> list = focusedList();
        ASSERT_NE(list, nullptr);
        openList(list, way.how);
        EXPECT_TRUE(isListOpen(list));
        // Opening the list keeps the new row in Insert instead of cancelling or posting it.
        EXPECT_EQ(m->DayEvents->state(), DataSetState::Insert);
        EXPECT_EQ(grid()->model()->rowCount(), 2);
        ASSERT_TRUE(isListOpen(list));
        chooseListValue(list, "9:30 AM");
        clickNavigator(DBNavigator::Post);
        EXPECT_EQ(
            db.scalar("SELECT COUNT(*) FROM CalendarEvents WHERE StartTime = '9:30 AM'").toInt(),
            1);
        // The event just saved is removed again, so each way starts with only the early event
        // stored.
        db.exec("DELETE FROM CalendarEvents WHERE StartTime = '9:30 AM'");
        m->DayEvents->refresh();
    }
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(CalendarWindowTest, TypingTheAlertMinutesPutsTheEventIntoEditAtOnce) {
    open();
    planEvent("9:00 AM", "Call Ann", "30");
    ASSERT_EQ(m->DayEvents->state(), DataSetState::Browse);
    typeInCell(4, "45");
    // Typing alone puts the saved event into Edit, which enables the Post button.
    EXPECT_EQ(m->DayEvents->state(), DataSetState::Edit);
    ASSERT_TRUE(form->eventsNavigator->button(DBNavigator::Post)->isEnabled());
    clickNavigator(DBNavigator::Post);
    EXPECT_EQ(db.scalar("SELECT ReminderBefore FROM CalendarEvents").toInt(), 45);
    // 9:00 − 45 gives 8:15.
    EXPECT_EQ(storedAlertMinute(), minuteOf(today, QTime(8, 15)));
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(CalendarWindowTest, OpenListsShowTheirValuesWholeAndTitlesShowWhole) {
    open();
    clickNavigator(DBNavigator::Insert);
    for (int column : {0, 1, 4}) {
        SCOPED_TRACE(column);
        const QModelIndex cell = grid()->model()->index(0, column);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(cell).center());
        QComboBox* list = focusedList();
        ASSERT_NE(list, nullptr);
        openList(list, OpenBy::F4);
        ASSERT_TRUE(isListOpen(list));
        EXPECT_TRUE(openListShowsValuesWhole(list));
        // Escape closes the popup before the next column is tried.
        QTest::keyClick(list->view(), Qt::Key_Escape);
    }
    // Narrowed by the user, a column keeps its whole title.
    grid()->horizontalHeader()->resizeSection(4, 70);
    const qreal drawn = drawnWidth(*grid()->horizontalHeader(), "Alert before (min)");
    EXPECT_GE(drawn, 0);
    EXPECT_LE(drawn, 70);
}

struct DeleteCase {
    const char* label;
    bool byKey; // Ctrl+Delete in the grid, else the navigator's button
    bool yes;
};

class CalendarDeleteTest : public CalendarWindowTest,
                           public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(CalendarDeleteTest, DeletingAnEventAsksFirst) {
    const DeleteCase c = GetParam();
    addEvent("3/14/2026", "9:00 AM", "Call");
    open();
    ASSERT_EQ(grid()->model()->rowCount(), 1);
    // The fake's answer to the Yes/No question is queued before the delete is started.
    fakes.boxes->answers = {c.yes};
    if (c.byKey) {
        grid()->setFocus();
        // Ctrl+Delete goes to whatever has the focus after the grid takes it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
    } else {
        clickNavigator(DBNavigator::Delete);
    }
    ASSERT_EQ(fakes.boxes->shown.size(), 1u);
    EXPECT_EQ(fakes.boxes->shown[0],
              (FakeMessageBoxes::Shown{FakeMessageBoxes::Kind::YesNo, "Delete record?"}));
    // The event is gone only after a yes; after a no, both the database and the grid keep it.
    EXPECT_EQ(eventRows(), c.yes ? 0 : 1);
    EXPECT_EQ(grid()->dataModel()->rowCount(), c.yes ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, CalendarDeleteTest,
                         ::testing::Values(DeleteCase{"ButtonNo", false, false},
                                           DeleteCase{"ButtonYes", false, true},
                                           DeleteCase{"KeysNo", true, false},
                                           DeleteCase{"KeysYes", true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CalendarWindowTest, ComingBackFromTheDatabaseUsageWindowSelectsToday) {
    QDialog help(form.get());
    help.setObjectName("DBHelpForm");
    int shown = 0;
    // The window calls this function from its Database Usage button; here it counts the call and
    // shows a dialog owned by the window.
    form->setDatabaseUsage([&] {
        ++shown;
        help.show();
    });
    open();
    clickDay(QDate(2026, 3, 20));
    ASSERT_EQ(form->calendar->selectedDate(), QDate(2026, 3, 20));

    QTest::mouseClick(form->databaseUsageButton, Qt::LeftButton);
    ASSERT_EQ(shown, 1);
    // The user works in the help window.
    help.activateWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == help.windowHandle(); }));

    // Going to the help window does not change the selected day.
    EXPECT_EQ(form->calendar->selectedDate(), QDate(2026, 3, 20));

    // The user clicks into the calendar window again.
    form->activateWindow();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == form->windowHandle(); }));
    // Returning from the help window selects today again; with the clicked day's row and today's
    // row, there are two day rows.
    EXPECT_EQ(form->calendar->selectedDate(), today);
    EXPECT_EQ(form->dayEdit->text(), "3/14/2026");
    EXPECT_EQ(m->DaysTable->text("Day"), "3/14/2026");
    EXPECT_EQ(dayRows(), 2);
}

TEST_F(CalendarWindowTest, ComingBackFromAnotherProgramKeepsTheDay) {
    open();
    clickDay(QDate(2026, 3, 20));
    QWindow* window = form->windowHandle();
    ASSERT_EQ(QGuiApplication::focusWindow(), window);
    // What the platform reports when the user works in another program and comes back:
    // no window of ours has the focus, then this one has it again.
    emit qGuiApp->focusWindowChanged(nullptr);
    emit qGuiApp->focusWindowChanged(window);
    EXPECT_EQ(form->calendar->selectedDate(), QDate(2026, 3, 20));
    EXPECT_EQ(m->DaysTable->text("Day"), "3/20/2026");
}

TEST_F(CalendarWindowTest, ShowingAgainGoesBackToToday) {
    open();
    clickDay(QDate(2026, 3, 20));
    form->close();
    EXPECT_EQ(m->DaysTable->text("Day"), "3/20/2026");
    // The clock now reads the next day just after midnight, so showing the window again selects
    // that new day.
    fakes.clockFake->current = QDateTime(QDate(2026, 3, 15), QTime(0, 5));
    open();
    EXPECT_EQ(form->calendar->selectedDate(), QDate(2026, 3, 15));
    EXPECT_EQ(m->DaysTable->text("Day"), "3/15/2026");
}

// Wall-clock times in the hour a daylight-saving change skips or repeats.
struct WallClockCase {
    const char* label;
    QDate day;
    const char* start;
    const char* minutes;
    QTime alert;
};

class CalendarDaylightSavingTest : public CalendarWindowTest,
                                   public ::testing::WithParamInterface<WallClockCase> {
protected:
    // The previous TZ is saved so that TearDown can restore it, or unset it if there was none.
    QByteArray oldZone = qgetenv("TZ");
    void SetUp() override {
        // New York: 8 March 2026 skips 2:00 to 3:00, 1 November 2026 repeats 1:00 to 2:00.
        qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
        // tzset() makes the C library read TZ again; it runs before the base SetUp, so the module
        // and window are built under this zone.
        tzset();
        CalendarWindowTest::SetUp();
    }
    void TearDown() override {
        // The window and module go first, while the test zone is still in force, and the zone is
        // restored after them.
        CalendarWindowTest::TearDown();
        if (oldZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldZone);
        tzset();
    }
};

TEST_P(CalendarDaylightSavingTest, IsStoredLikeAnyOtherTime) {
    const WallClockCase c = GetParam();
    // The zone is in force: the clocks change on the event's day.
    ASSERT_NE(QDateTime(c.day.addDays(-1), QTime(12, 0)).offsetFromUtc(),
              QDateTime(c.day.addDays(1), QTime(12, 0)).offsetFromUtc());
    open();
    clickDay(c.day);
    planEvent(QString::fromLatin1(c.start), QStringLiteral("Call Ann"),
              QString::fromLatin1(c.minutes));
    EXPECT_TRUE(fakes.boxes->shown.empty());
    ASSERT_EQ(eventRows(), 1);
    // Alerts are kept as wall-clock times: on the day an hour is skipped, 2:30 is stored although
    // the clock never shows it, and 3:30 − 45 gives 2:45 by plain subtraction rather than by
    // elapsed time.
    EXPECT_EQ(storedAlertMinute(), minuteOf(c.day, c.alert));
    EXPECT_EQ(m->DayEvents->dateTime("Time").time(), c.alert);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalendarDaylightSavingTest,
    ::testing::Values(
        WallClockCase{"SkippedHourStart", QDate(2026, 3, 8), "2:30 AM", "0", QTime(2, 30)},
        WallClockCase{"SkippedHourAlert", QDate(2026, 3, 8), "3:30 AM", "45", QTime(2, 45)},
        WallClockCase{"RepeatedHourStart", QDate(2026, 11, 1), "1:30 AM", "0", QTime(1, 30)},
        WallClockCase{"RepeatedHourAlert", QDate(2026, 11, 1), "2:15 AM", "30", QTime(1, 45)}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace px
