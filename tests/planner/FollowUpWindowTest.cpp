/*
 * Tests the follow-up window against a fresh test database opened through MainDataModule: a
 * read-only contacts grid on top and an editable follow-up grid for the selected contact. Each
 * test writes rows with SQL, then makeWindow opens the data module and wires a FakePicker together
 * with counters for the report and database-usage commands; openWindow also shows the window
 * without a modal loop. Tests act as a user would, with QTest clicks and typing, and check the
 * results in the database through stored and followUpCount, in the data sets, and in the message
 * boxes recorded by the fake platform. Date cells are filled only through the picker, order values
 * are checked as whole numbers, and closing, changing contact, posting or reporting writes the row
 * first.
 */
#include "planner/FollowUpWindow.h"

#include "DrawnText.h"
#include "ListCells.h"
#include "ModalWindows.h"
#include "QtPrinters.h"
#include "TestDatabase.h"
#include "controls/ComboBox.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "controls/DatePicker.h"
#include "controls/GridDelegate.h"
#include "data/DataSet.h"
#include "data/DateTimes.h"
#include "data/MainDataModule.h"
#include "data/ValueLists.h"
#include "platform/doubles/FakePlatform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace px {
namespace {

using Box = FakeMessageBoxes::Shown;
using BoxKind = FakeMessageBoxes::Kind;

// Replaces the date dialog in these tests: every pickDate call is counted in asked and returns
// answer, and an empty answer plays the part of a cancelled pick.
class FakePicker final : public DatePicker {
public:
    std::optional<QDate> answer;
    int asked = 0;
    std::optional<QDate> pickDate() override {
        ++asked;
        return answer;
    }
};

// Follow-up grid columns.
enum Column { FollowUpDate, Method, Solution, Status, Role, OrderValue, OrderDate, Description };

// A fresh database with contacts and follow-ups written with SQL, the data module open
// on it, and the window shown without a modal loop unless a test opens it as the
// program does.
class FollowUpWindowTest : public ::testing::Test {
protected:
    // Declared first, so the fake platform exists before the database, the data module and the
    // window are built.
    ScopedFakePlatform fakes;
    TestDatabase db;
    // Created with the fixture but opened on db only in makeWindow, so tests can insert rows
    // first.
    std::unique_ptr<MainDataModule> data = std::make_unique<MainDataModule>();
    FakePicker picker;
    // Declared after picker and data, so it is destroyed before them and never outlives the picker
    // or module it was given.
    std::unique_ptr<FollowUpWindow> window;
    // Counts calls of the report and database-usage commands set in makeWindow.
    int reports = 0;
    int usages = 0;

    // which is spliced into the SQL as an aggregate name; the tests pass MIN for the first company
    // and MAX for a company inserted after it.
    qint64 company(const char* which) {
        return db
            .scalar(QStringLiteral("SELECT %1(CompanyID) FROM Companies").arg(QLatin1String(which)))
            .toLongLong();
    }
    // A contact of the first company, the one every window works on.
    qint64 addContact(const QString& name) {
        // Returns the new row's id, which addFollowUp takes as its PersonID.
        return db.insert(QStringLiteral("People"),
                         {{QStringLiteral("Name"), name},
                          {QStringLiteral("CompanyID"), company("MIN")},
                          {QStringLiteral("JobTitle"), QStringLiteral("Buyer")}});
    }
    // Without a value, the inserted order value is the empty QVariant.
    qint64 addFollowUp(qint64 person, const QString& description, QVariant value = {}) {
        return db.insert(QStringLiteral("PeopleFollowUp"),
                         {{QStringLiteral("PersonID"), person},
                          {QStringLiteral("FUDescription"), description},
                          {QStringLiteral("ExpextedOrderValue"), value}});
    }
    qint64 followUpCount() {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PeopleFollowUp")).toLongLong();
    }
    QVariant stored(const char* field, qint64 id) {
        // The field name is spliced into the SQL text, while the id is bound as a parameter.
        return db.scalar(
            QStringLiteral("SELECT %1 FROM PeopleFollowUp WHERE ID = ?").arg(QLatin1String(field)),
            {id});
    }

    void makeWindow() {
        openDataModule(*data, db);
        // The picker and both commands are set before the window is shown, so the first clicks
        // already use the fake picker and the counters.
        window = std::make_unique<FollowUpWindow>(*data);
        window->setDatePicker(&picker);
        window->setReportCommand([this] { ++reports; });
        window->setDatabaseUsageCommand([this] { ++usages; });
    }
    void openWindow() {
        makeWindow();
        window->show();
        QApplication::processEvents();
    }
    void reopen() {
        // Shows the same window again without rebuilding it, so data set states and unsaved edits
        // from before hiding or closing are still there.
        window->show();
        QApplication::processEvents();
    }

    DataSet& followUps() { return *data->FollowUp; }
    DataSet& contacts() { return *data->PeopleCompanyDet; }
    DBGrid* grid() { return window->followUpsGrid; }

    // Clicks a cell of a grid as the user does.
    void clickCell(DBGrid* g, int row, int column) {
        // Clicks the centre of the cell's visual rectangle, so the grid handles it as a real mouse
        // press.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row, column)).center());
        QApplication::processEvents();
    }
    void clickContact(int row) { clickCell(window->contactsGrid, row, 1); }
    // The cell editor that has the focus after clicking a follow-up cell.
    QLineEdit* typeInto(int row, int column) {
        clickCell(grid(), row, column);
        // For list columns the focus lands on a combo box, and its line edit is what takes the
        // typing.
        QWidget* focus = QApplication::focusWidget();
        if (auto* combo = qobject_cast<QComboBox*>(focus))
            return combo->lineEdit();
        return qobject_cast<QLineEdit*>(focus);
    }
    void pressDateButton(int row, int column) {
        // The press goes to the edit button's area inside the cell rather than to the cell's
        // centre, which is what opens the picker.
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          GridDelegate::buttonRect(cell).center());
        QApplication::processEvents();
    }
    QString shownCell(DBGrid* g, int row, int column) {
        // Reads what the grid model shows, which can differ from the database while a row is
        // unsaved.
        return g->model()->data(g->model()->index(row, column)).toString();
    }
    QStringList shownDescriptions() {
        QStringList texts;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            texts << shownCell(grid(), row, Description);
        return texts;
    }
};

TEST_F(FollowUpWindowTest, ShowsTheHeadingBothGridsWithTheirColumnsAndTheButtons) {
    // The contacts grid gets one row to show.
    addContact("Ann Lee");
    openWindow();
    EXPECT_EQ(window->objectName(), "FollowUpForm");
    EXPECT_EQ(window->windowTitle(), "Follow-up Activities");
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->headingLabel->text(), "Follow-up activities, history, and milestones");

    struct Expected {
        const char* field;
        const char* title;
        int width;
    };
    const Expected people[] = {{"Title", "Title", 30},
                               {"Name", "Name", 100},
                               {"Gender", "Gender", 40},
                               {"PersonType", "Type", 55},
                               {"CustoemrImportance", "Importance", 60},
                               {"EducationLevel", "Education", 75},
                               {"Profession", "Profession", 75},
                               {"Company", "Company", 100},
                               {"JobTitle", "Job title", 80},
                               {"Income", "Income", 117}};
    DBGrid* top = window->contactsGrid;
    EXPECT_EQ(top->objectName(), "DBGrid1");
    EXPECT_EQ(top->dataSet(), data->PeopleCompanyDet.get());
    EXPECT_TRUE(top->isReadOnly());
    EXPECT_EQ(top->selectionBehavior(), QAbstractItemView::SelectRows);
    ASSERT_EQ(top->columns().size(), 10);
    // The loop bound matches the column count asserted just before, so the index never passes the
    // expected table.
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(top->columns()[c].field, people[c].field);
        EXPECT_EQ(top->model()->headerData(c, Qt::Horizontal).toString(), people[c].title);
        // At least as wide as given and as its title; the last one takes what is left.
        EXPECT_GE(top->columnWidth(c), people[c].width) << people[c].field;
        EXPECT_GE(top->columnWidth(c), top->horizontalHeader()->sectionSizeHint(c))
            << people[c].field;
    }

    const Expected activities[] = {{"FUDate", "Follow-up date", 80},
                                   {"ContactMethod", "Contact method", 80},
                                   {"ProductsInterestedIn", "Offered solution", 105},
                                   {"SaleStatus", "Status", 135},
                                   {"RoleInSale", "Role", 85},
                                   {"ExpextedOrderValue", "Expected order value", 110},
                                   {"ExpectedOrderDate", "Expected order date", 110},
                                   {"FUDescription", "Description", 255}};
    EXPECT_EQ(grid()->objectName(), "DBGrid2");
    EXPECT_EQ(grid()->dataSet(), data->FollowUp.get());
    EXPECT_FALSE(grid()->isReadOnly());
    ASSERT_EQ(grid()->columns().size(), 8);
    for (int c = 0; c < 8; ++c) {
        const GridColumn& column = grid()->columns()[c];
        EXPECT_EQ(column.field, activities[c].field);
        EXPECT_EQ(grid()->model()->headerData(c, Qt::Horizontal).toString(), activities[c].title);
        EXPECT_GE(grid()->columnWidth(c), activities[c].width) << activities[c].field;
        EXPECT_GE(grid()->columnWidth(c), grid()->horizontalHeader()->sectionSizeHint(c))
            << activities[c].field;
        // Only the two date columns have an edit button, and those same columns are read-only, so
        // their dates come from the picker alone.
        const bool byPicker = c == FollowUpDate || c == OrderDate;
        EXPECT_EQ(column.editButton, byPicker) << activities[c].field;
        EXPECT_EQ(column.readOnly, byPicker) << activities[c].field;
    }
    EXPECT_EQ(grid()->columns()[Method].pickList, lists::contactMethod());
    EXPECT_EQ(grid()->columns()[Status].pickList, lists::saleStatus());
    EXPECT_EQ(grid()->columns()[Role].pickList, lists::roleInSale());
    EXPECT_EQ(grid()->columns()[Method].listRows, 6);
    EXPECT_EQ(grid()->columns()[Role].listRows, 6);
    // Every follow-up column is in sight without scrolling.
    EXPECT_GE(grid()->viewport()->width(), grid()->horizontalHeader()->length());

    EXPECT_EQ(window->navigator->objectName(), "DBNavigator1");
    EXPECT_EQ(window->reportButton->text(), "Report...");
    EXPECT_EQ(window->databaseUsageButton->toolTip(), "Database Usage");
    EXPECT_TRUE(window->databaseUsageButton->autoRaise());
}

TEST_F(FollowUpWindowTest, AnEmptyCompanyGetsTheMessageAndNoWindow) {
    // The second company gets a contact and the first gets none, so the company the window opens
    // for is empty.
    db.exec("INSERT INTO Companies (Name) VALUES ('Other company')");
    db.insert("People", {{"Name", "Elsewhere"}, {"CompanyID", company("MAX")}});
    makeWindow();
    QWidget* modal = duringModal([&] { window->openForCurrentCompany(); });
    // No modal window appeared, and the test expects only the information box.
    EXPECT_EQ(modal, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(fakes.boxes->shown,
              std::vector<Box>({{BoxKind::Information, "The database is empty."}}));
}

TEST_F(FollowUpWindowTest, OpensModallyWithTheOnlyContactAndOnlyItsFollowUps) {
    const qint64 ann = addContact("Ann Lee");
    addFollowUp(ann, "Sent the brochure");
    addFollowUp(ann, "Demo booked");
    db.exec("INSERT INTO Companies (Name) VALUES ('Other company')");
    const qint64 other =
        db.insert("People", {{"Name", "Elsewhere"}, {"CompanyID", company("MAX")}});
    // This follow-up belongs to a contact of the other company and must not be listed.
    addFollowUp(other, "Not ours");
    makeWindow();
    QStringList names, shown;
    QWidget* modal =
        duringModal([&] { window->openForCurrentCompany(); },
                    [&](QWidget* w) {
                        for (int r = 0; r < window->contactsGrid->model()->rowCount(); ++r)
                            names << shownCell(window->contactsGrid, r, 1);
                        shown = shownDescriptions();
                        // Closing the modal window ends its loop so that openForCurrentCompany
                        // returns.
                        w->close();
                    });
    EXPECT_EQ(modal, window.get());
    EXPECT_EQ(names, QStringList({"Ann Lee"}));
    EXPECT_EQ(shown, QStringList({"Sent the brochure", "Demo booked"}));
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(FollowUpWindowTest, SelectingAnotherContactShowsItsFollowUpsAndKeepsInStepWithTheWorkspace) {
    const qint64 ann = addContact("Ann Lee");
    const qint64 bob = addContact("Bob Ray");
    addFollowUp(ann, "Ann's call");
    addFollowUp(bob, "Bob's visit");
    addFollowUp(bob, "Bob's offer");
    openWindow();
    // The first contact is current when the window opens, so only its follow-up is listed.
    EXPECT_EQ(shownDescriptions(), QStringList({"Ann's call"}));

    clickContact(1);
    EXPECT_EQ(contacts().text("Name"), "Bob Ray");
    EXPECT_EQ(shownDescriptions(), QStringList({"Bob's visit", "Bob's offer"}));

    // The workspace moves the shared contacts: the window shows where it went.
    window->hide();
    // Moves the contacts data set directly while the window is hidden, as another part of the
    // program could.
    contacts().first();
    reopen();
    // After reopening, the grid's current row and the follow-ups both follow the data set's first
    // row.
    EXPECT_EQ(window->contactsGrid->currentIndex().row(), 0);
    EXPECT_EQ(shownDescriptions(), QStringList({"Ann's call"}));
}

TEST_F(FollowUpWindowTest, APickedDateForAContactWithoutFollowUpsStartsItsFirstOne) {
    const qint64 ann = addContact("Ann Lee");
    openWindow();
    picker.answer = QDate(2026, 5, 3);
    // Ann has no follow-ups yet, so this pick begins a new row in Insert state rather than editing
    // one.
    pressDateButton(0, FollowUpDate);
    EXPECT_EQ(picker.asked, 1);
    EXPECT_EQ(followUps().state(), DataSetState::Insert);
    EXPECT_EQ(followUps().dateTime("FUDate").date(), QDate(2026, 5, 3));
    // The grid shows the date as month/day/year without leading zeros.
    EXPECT_EQ(shownCell(grid(), 0, FollowUpDate), "5/3/2026");

    picker.answer = QDate(2026, 9, 30);
    // A second pick on the same new row only sets its order date; the row is still the single one
    // being inserted.
    pressDateButton(0, OrderDate);
    EXPECT_EQ(followUps().dateTime("ExpectedOrderDate").date(), QDate(2026, 9, 30));

    // Closing writes the inserted row; fromDays turns the stored day count back into a date for
    // comparison.
    window->close();
    ASSERT_EQ(followUpCount(), 1);
    EXPECT_EQ(db.scalar("SELECT PersonID FROM PeopleFollowUp").toLongLong(), ann);
    EXPECT_EQ(fromDays(db.scalar("SELECT FUDate FROM PeopleFollowUp").toDouble()).date(),
              QDate(2026, 5, 3));
    EXPECT_EQ(fromDays(db.scalar("SELECT ExpectedOrderDate FROM PeopleFollowUp").toDouble()).date(),
              QDate(2026, 9, 30));
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(FollowUpWindowTest, ACancelledPickChangesNothing) {
    const qint64 ann = addContact("Ann Lee");
    const qint64 id = addFollowUp(ann, "Call");
    openWindow();
    // An empty answer is a cancelled pick: the row must stay in Browse and the stored order date
    // null.
    picker.answer.reset();
    pressDateButton(0, OrderDate);
    EXPECT_EQ(picker.asked, 1);
    EXPECT_EQ(followUps().state(), DataSetState::Browse);
    window->close();
    EXPECT_TRUE(stored("ExpectedOrderDate", id).isNull());
}

TEST_F(FollowUpWindowTest, ADateCellIsNotTyped) {
    const qint64 ann = addContact("Ann Lee");
    addFollowUp(ann, "Call");
    openWindow();
    clickCell(grid(), 0, FollowUpDate);
    // The keys go to whatever has the focus after the click; the date cell does not turn them into
    // a value, so FUDate stays null and the row stays in Browse.
    QTest::keyClicks(QApplication::focusWidget(), "5/3/2026");
    EXPECT_EQ(followUps().state(), DataSetState::Browse);
    EXPECT_TRUE(followUps().isNull("FUDate"));
}

TEST_F(FollowUpWindowTest, ClosingRightAfterTypingADescriptionSavesIt) {
    const qint64 ann = addContact("Ann Lee");
    const qint64 id = addFollowUp(ann, "Call");
    openWindow();
    QLineEdit* editor = typeInto(0, Description);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Call back on Monday");
    // Closing right after typing, without leaving the cell, still writes the description.
    window->close();
    EXPECT_EQ(stored("FUDescription", id).toString(), "Call back on Monday");
    EXPECT_TRUE(fakes.boxes->shown.empty());

    reopen();
    EXPECT_EQ(shownDescriptions(), QStringList({"Call back on Monday"}));
}

TEST_F(FollowUpWindowTest, ClosingSavesAValueStillInItsCell) {
    const qint64 ann = addContact("Ann Lee");
    const qint64 id = addFollowUp(ann, "Call");
    openWindow();
    QLineEdit* editor = typeInto(0, OrderValue);
    ASSERT_NE(editor, nullptr);
    // Typed with a group separator; 12,500 is stored as 12500.
    QTest::keyClicks(editor, "12,500");
    window->close();
    EXPECT_EQ(stored("ExpextedOrderValue", id).toLongLong(), 12500);
}

TEST_F(FollowUpWindowTest, ClosingWithARefusedValueSaysNothingAndKeepsTheRowUnsaved) {
    const qint64 ann = addContact("Ann Lee");
    const qint64 id = addFollowUp(ann, "Call", 100);
    openWindow();
    QLineEdit* description = typeInto(0, Description);
    ASSERT_NE(description, nullptr);
    description->selectAll();
    QTest::keyClicks(description, "Quote sent");
    QLineEdit* value = typeInto(0, OrderValue);
    ASSERT_NE(value, nullptr);
    value->selectAll();
    QTest::keyClicks(value, "5k");
    // Closing with a refused value hides the window without a message and writes neither changed
    // field.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(fakes.boxes->shown.empty());
    EXPECT_EQ(stored("FUDescription", id).toString(), "Call");
    EXPECT_EQ(stored("ExpextedOrderValue", id).toLongLong(), 100);

    // Still there, unsaved, when the window opens again.
    reopen();
    // The row is still in Edit after reopening, with the unsaved description shown.
    EXPECT_EQ(followUps().state(), DataSetState::Edit);
    EXPECT_EQ(shownDescriptions(), QStringList({"Quote sent"}));
}

TEST_F(FollowUpWindowTest, AnotherContactFirstSavesAChangedRowAndDropsAnUnchangedNewOne) {
    const qint64 ann = addContact("Ann Lee");
    addContact("Bob Ray");
    const qint64 id = addFollowUp(ann, "Call");
    openWindow();
    QLineEdit* editor = typeInto(0, Solution);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Fleet plan");
    // Changing contact first writes the row changed in the solution cell.
    clickContact(1);
    EXPECT_EQ(stored("ProductsInterestedIn", id).toString(), "Fleet plan");
    EXPECT_EQ(contacts().text("Name"), "Bob Ray");

    window->navigator->click(DBNavigator::Insert);
    EXPECT_EQ(followUps().state(), DataSetState::Insert);
    // A new row left untouched is dropped rather than written, so the database still holds one
    // follow-up.
    clickContact(0);
    EXPECT_EQ(contacts().text("Name"), "Ann Lee");
    EXPECT_EQ(followUpCount(), 1);
    EXPECT_EQ(shownDescriptions(), QStringList({"Call"}));
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

struct TypedValue {
    const char* typed;
    // With no message, an empty saved means the stored value is null; a message means the value is
    // refused.
    std::optional<qint64> saved; // or refused with
    const char* message = nullptr;
    // The group separator the fake regional settings report for this case.
    QChar group = QLatin1Char(',');
};

class OrderValueCellTest : public FollowUpWindowTest,
                           public ::testing::WithParamInterface<TypedValue> {};

TEST_P(OrderValueCellTest, TakesWholeNumbersAndRefusesTheRestKeepingTheRowInEdit) {
    const TypedValue& c = GetParam();
    fakes.regionalFake->groupSeparatorOverride = c.group;
    // With '.' as group separator the decimal separator is moved to ',', so the two never
    // coincide.
    if (c.group == QLatin1Char('.'))
        fakes.regionalFake->decimalSeparatorOverride = QLatin1Char(',');
    const qint64 ann = addContact("Ann Lee");
    const qint64 id = addFollowUp(ann, "Call", 100);
    addFollowUp(ann, "Visit");
    openWindow();
    QLineEdit* editor = typeInto(0, OrderValue);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    // An empty case clears the selected text with Backspace, since typing an empty string would
    // leave the old value selected but unchanged.
    if (*c.typed)
        QTest::keyClicks(editor, QString::fromUtf8(c.typed));
    else
        QTest::keyClick(editor, Qt::Key_Backspace);
    // Leaving for the next row writes the cell first.
    clickCell(grid(), 1, Description);
    if (c.message) {
        EXPECT_EQ(fakes.boxes->shown, std::vector<Box>({{BoxKind::Error, c.message}}));
        // A refused value keeps the current row, its Edit state and the old value in the data set
        // and in the database.
        EXPECT_EQ(followUps().currentIndex(), 0);
        EXPECT_EQ(followUps().state(), DataSetState::Edit);
        EXPECT_EQ(followUps().integer("ExpextedOrderValue"), 100);
        EXPECT_EQ(stored("ExpextedOrderValue", id).toLongLong(), 100);
        // The text typed stays in its cell, to be mended.
        EXPECT_EQ(shownCell(grid(), 0, OrderValue), QString::fromUtf8(c.typed));
    } else {
        EXPECT_TRUE(fakes.boxes->shown.empty());
        EXPECT_EQ(followUps().currentIndex(), 1);
        // The row is left only after a successful write, and the value is read back from the
        // database.
        const QVariant value = stored("ExpextedOrderValue", id);
        if (c.saved)
            EXPECT_EQ(value.toLongLong(), *c.saved);
        else
            EXPECT_TRUE(value.isNull());
    }
}

// Worked limits: 2147483647 (2^31 - 1) is taken while 3000000000 is refused as too large;
// surrounding spaces are trimmed from " 750 "; "5.000" is 5000 under a '.' group separator, while
// "12.5" under the default ',' counts as decimals.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderValueCellTest,
    ::testing::Values(
        TypedValue{"5,000", 5000}, TypedValue{" 750 ", 750}, TypedValue{"0", 0},
        TypedValue{"", std::nullopt}, TypedValue{"2147483647", 2147483647},
        TypedValue{"5.000", 5000, nullptr, QLatin1Char('.')},
        TypedValue{"5k",
                   {},
                   "'5k' is not a whole number. The expected order value is typed with digits "
                   "only, for example 5000."},
        TypedValue{"12.5",
                   {},
                   "'12.5' has decimals. The expected order value is a whole number, for example "
                   "5000."},
        TypedValue{"-3", {}, "'-3' is negative. The expected order value is 0 or more."},
        TypedValue{"3000000000",
                   {},
                   "'3000000000' is too large. The expected order value is at most "
                   "2147483647."}));

TEST_F(FollowUpWindowTest, TheRoleAndMethodListsOpenSixRowsHigh) {
    const qint64 ann = addContact("Ann Lee");
    addFollowUp(ann, "Call");
    openWindow();
    for (int column : {Role, Method}) {
        clickCell(grid(), 0, column);
        auto* list = qobject_cast<ComboBox*>(QApplication::focusWidget());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->listRows(), 6);
        list->showPopup();
        QApplication::processEvents();
        // One row's height times six gives the expected viewport height: at least six rows and
        // fewer than seven.
        const int row = list->view()->sizeHintForRow(0);
        EXPECT_GE(list->view()->viewport()->height(), 6 * row);
        EXPECT_LT(list->view()->viewport()->height(), 7 * row);
        list->hidePopup();
    }
}

TEST_F(FollowUpWindowTest, ListsOfferTheirValuesAndTakeOtherText) {
    const qint64 ann = addContact("Ann Lee");
    const qint64 id = addFollowUp(ann, "Call");
    openWindow();
    QLineEdit* method = typeInto(0, Method);
    ASSERT_NE(method, nullptr);
    // Text outside the method list is accepted as typed.
    QTest::keyClicks(method, "Video call");
    QLineEdit* status = typeInto(0, Status);
    ASSERT_NE(status, nullptr);
    auto* list = qobject_cast<QComboBox*>(status->parentWidget());
    ASSERT_NE(list, nullptr);
    list->showPopup();
    QApplication::processEvents();
    QAbstractItemView* values = list->view();
    // Picks index 3 of the status list, which the test expects to be "Purchase decision".
    QTest::mouseClick(values->viewport(), Qt::LeftButton, {},
                      values->visualRect(values->model()->index(3, 0)).center());
    QApplication::processEvents();
    // A single Post writes both the typed method and the chosen status.
    window->navigator->click(DBNavigator::Post);
    EXPECT_EQ(stored("ContactMethod", id).toString(), "Video call");
    EXPECT_EQ(stored("SaleStatus", id).toString(), "Purchase decision");
}

TEST_F(FollowUpWindowTest, ReportSavesTheRowFirstAndDatabaseUsageRunsItsCommand) {
    const qint64 ann = addContact("Ann Lee");
    const qint64 id = addFollowUp(ann, "Call");
    openWindow();
    QLineEdit* editor = typeInto(0, OrderValue);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "900");
    // Report writes the edited row before running its command, so the report sees 900.
    QTest::mouseClick(window->reportButton, Qt::LeftButton);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(stored("ExpextedOrderValue", id).toLongLong(), 900);

    // A refused value is reported as the cell is left and stays in its cell: no report
    // is made while the user mends the row.
    editor = typeInto(0, OrderValue);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "-1");
    // The report click moves focus out of the cell, and the refused value's error is shown there.
    QTest::mouseClick(window->reportButton, Qt::LeftButton);
    EXPECT_EQ(fakes.boxes->shown,
              std::vector<Box>(
                  {{BoxKind::Error, "'-1' is negative. The expected order value is 0 or more."}}));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(stored("ExpextedOrderValue", id).toLongLong(), 900);
    EXPECT_EQ(shownCell(grid(), 0, OrderValue), "-1");
    editor = typeInto(0, OrderValue);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "900");

    // A row the database refuses is reported, and no report is made of what is not saved.
    QLineEdit* solution = typeInto(0, Solution);
    ASSERT_NE(solution, nullptr);
    // 300 characters in the solution cell are refused by the database, so the box count rises to
    // two and the report is still not run.
    QTest::keyClicks(solution, QString(300, QLatin1Char('x')));
    QTest::mouseClick(window->reportButton, Qt::LeftButton);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(fakes.boxes->shown.size(), 2u);

    QTest::mouseClick(window->databaseUsageButton, Qt::LeftButton);
    EXPECT_EQ(usages, 1);
}

// Two follow-ups of one contact, each with a value in every list cell.
TEST_F(FollowUpWindowTest, UpAndDownInAListCellMoveBetweenRowsAndChangeNothing) {
    const qint64 ann = addContact("Ann Lee");
    addFollowUp(ann, "Call");
    addFollowUp(ann, "Visit");
    // All rows get the same list values so that any change made by the arrow keys would show in
    // the comparison.
    db.exec("UPDATE PeopleFollowUp SET ContactMethod = 'Telephone', "
            "SaleStatus = 'Identifying alternatives', RoleInSale = 'Influencer'");
    const auto storedLists = [this] {
        // group_concat joins every row's three list values into one string, so a single comparison
        // covers both rows.
        return db
            .scalar("SELECT group_concat(ContactMethod || '/' || SaleStatus || '/' || RoleInSale, "
                    "'; ') FROM PeopleFollowUp")
            .toString();
    };
    const QString before = storedLists();
    openWindow();
    for (int column : {Method, Status, Role}) {
        SCOPED_TRACE(column);
        clickCell(grid(), 0, column);
        ASSERT_NE(focusedList(), nullptr);
        // Down in a closed list moves to the next row instead of changing the value; Up moves
        // back, and the data set stays in Browse.
        QTest::keyClick(focusedList(), Qt::Key_Down);
        EXPECT_EQ(followUps().currentIndex(), 1);
        EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(1, column));
        EXPECT_FALSE(isListOpen(focusedList()));
        ASSERT_NE(focusedList(), nullptr);
        QTest::keyClick(focusedList(), Qt::Key_Up);
        EXPECT_EQ(followUps().currentIndex(), 0);
        EXPECT_EQ(followUps().state(), DataSetState::Browse);
    }
    window->close();
    EXPECT_EQ(storedLists(), before);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

struct OpenWay {
    // Used by the name generator at the end of the instantiation, so each case's test name ends in
    // its label.
    const char* label;
    OpenBy how;
};

class FollowUpListOpenTest : public FollowUpWindowTest,
                             public ::testing::WithParamInterface<OpenWay> {};

TEST_P(FollowUpListOpenTest, TheListOpensWhereTheArrowsChooseAndEnterTakesTheValue) {
    const qint64 ann = addContact("Ann Lee");
    const qint64 id = addFollowUp(ann, "Call");
    db.exec("UPDATE PeopleFollowUp SET ContactMethod = 'Telephone'");
    openWindow();
    clickCell(grid(), 0, Method);
    QComboBox* list = focusedList();
    ASSERT_NE(list, nullptr);
    openList(list, GetParam().how);
    ASSERT_TRUE(isListOpen(list));
    // With the list open, Down picks the entry after Telephone, which the test expects to be Fax,
    // and Return takes it without leaving row 0.
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_FALSE(isListOpen(list));
    EXPECT_EQ(followUps().currentIndex(), 0);
    QTest::mouseClick(window->navigator->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(stored("ContactMethod", id).toString(), "Fax");
}

TEST_P(FollowUpListOpenTest, TheListOfANewUntouchedRowOpensAndItsValueStartsTheRow) {
    const qint64 ann = addContact("Ann Lee");
    const qint64 first = addFollowUp(ann, "Call");
    openWindow();
    // Insert adds an untouched new row below the existing one, and the grid shows two rows.
    QTest::mouseClick(window->navigator->button(DBNavigator::Insert), Qt::LeftButton);
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    clickCell(grid(), 1, Method);
    // Held weakly: the list goes when its row does.
    QPointer<QComboBox> list = focusedList();
    ASSERT_NE(list, nullptr);
    openList(list, GetParam().how);
    // Opening the list must neither drop the untouched new row nor move away from it.
    EXPECT_TRUE(isListOpen(list));
    EXPECT_EQ(followUps().state(), DataSetState::Insert);
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(grid()->currentIndex().row(), 1);
    ASSERT_TRUE(isListOpen(list));
    chooseListValue(list, "Visit");
    QTest::mouseClick(window->navigator->button(DBNavigator::Post), Qt::LeftButton);
    // Choosing a value started the row, so Post writes a second follow-up with that method.
    EXPECT_EQ(followUpCount(), 2);
    EXPECT_EQ(
        db.scalar("SELECT ContactMethod FROM PeopleFollowUp WHERE ID <> ?", {first}).toString(),
        "Visit");
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, FollowUpListOpenTest,
                         ::testing::Values(OpenWay{"F4", OpenBy::F4},
                                           OpenWay{"AltDown", OpenBy::AltDown},
                                           OpenWay{"Arrow", OpenBy::Arrow}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FollowUpWindowTest, TypingAnOrderValuePutsTheRowIntoEditAtOnce) {
    const qint64 ann = addContact("Ann Lee");
    const qint64 id = addFollowUp(ann, "Call", 100);
    openWindow();
    QLineEdit* editor = typeInto(0, OrderValue);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "750");
    // The first keystroke already puts the data set in Edit, which enables the navigator's Post.
    EXPECT_EQ(followUps().state(), DataSetState::Edit);
    // The row header text is what the test expects for a row being edited.
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Vertical).toString(), "I");
    ASSERT_TRUE(window->navigator->button(DBNavigator::Post)->isEnabled());
    QTest::mouseClick(window->navigator->button(DBNavigator::Post), Qt::LeftButton);
    EXPECT_EQ(stored("ExpextedOrderValue", id).toLongLong(), 750);
    EXPECT_EQ(followUps().state(), DataSetState::Browse);
}

TEST_F(FollowUpWindowTest, ARefusedOrderValueKeepsTheContactTheRowAndTheTextTyped) {
    const qint64 ann = addContact("Ann Lee");
    const qint64 bob = addContact("Bob Ray");
    const qint64 id = addFollowUp(ann, "Call", 100);
    addFollowUp(bob, "Bob's visit");
    openWindow();
    QLineEdit* description = typeInto(0, Description);
    ASSERT_NE(description, nullptr);
    description->selectAll();
    QTest::keyClicks(description, "Quote sent");
    QLineEdit* value = typeInto(0, OrderValue);
    ASSERT_NE(value, nullptr);
    value->selectAll();
    QTest::keyClicks(value, "5k");
    // A refused value blocks the change of contact: the current contact and row stay, and the
    // typed text stays in the cell.
    clickContact(1);
    const std::vector<Box> refused{
        {BoxKind::Error, "'5k' is not a whole number. The expected order value is typed with "
                         "digits only, for example 5000."}};
    EXPECT_EQ(fakes.boxes->shown, refused);
    EXPECT_EQ(contacts().text("Name"), "Ann Lee");
    EXPECT_EQ(window->contactsGrid->currentIndex().row(), 0);
    EXPECT_EQ(followUps().state(), DataSetState::Edit);
    EXPECT_EQ(shownDescriptions(), QStringList({"Quote sent"}));
    EXPECT_EQ(shownCell(grid(), 0, OrderValue), "5k");
    EXPECT_EQ(stored("FUDescription", id).toString(), "Call");
    EXPECT_EQ(stored("ExpextedOrderValue", id).toLongLong(), 100);

    // Mended, the row is saved and the other contact comes.
    value = typeInto(0, OrderValue);
    ASSERT_NE(value, nullptr);
    // Back in the cell, the editor still holds the refused text for mending.
    EXPECT_EQ(value->text(), "5k");
    value->selectAll();
    QTest::keyClicks(value, "5000");
    clickContact(1);
    // No new message appears; the mended row is written and the other contact becomes current.
    EXPECT_EQ(fakes.boxes->shown, refused);
    EXPECT_EQ(contacts().text("Name"), "Bob Ray");
    EXPECT_EQ(stored("FUDescription", id).toString(), "Quote sent");
    EXPECT_EQ(stored("ExpextedOrderValue", id).toLongLong(), 5000);
}

TEST_F(FollowUpWindowTest, OpenListsShowTheirLongestValueWhole) {
    const qint64 ann = addContact("Ann Lee");
    addFollowUp(ann, "Call");
    openWindow();
    for (int column : {Method, Status, Role}) {
        SCOPED_TRACE(column);
        clickCell(grid(), 0, column);
        QComboBox* list = focusedList();
        ASSERT_NE(list, nullptr);
        openList(list, OpenBy::F4);
        ASSERT_TRUE(isListOpen(list));
        EXPECT_TRUE(openListShowsValuesWhole(list));
        QTest::keyClick(list->view(), Qt::Key_Escape);
    }
}

TEST_F(FollowUpWindowTest, ColumnTitlesShowWholeInColumnsNarrowedByTheUser) {
    addContact("Ann Lee");
    openWindow();
    QHeaderView* header = grid()->horizontalHeader();
    const struct {
        int column;
        const char* title;
        int width;
    } narrowed[] = {{Method, "Contact method", 50},
                    {OrderValue, "Expected order value", 70},
                    {OrderDate, "Expected order date", 70}};
    for (const auto& n : narrowed)
        header->resizeSection(n.column, n.width);
    for (const auto& n : narrowed) {
        SCOPED_TRACE(n.title);
        const qreal drawn = drawnWidth(*header, QString::fromLatin1(n.title));
        // Each title's drawn width must be at least zero and no wider than its narrowed column.
        EXPECT_GE(drawn, 0);
        EXPECT_LE(drawn, n.width);
    }
}

TEST_F(FollowUpWindowTest, WithoutTheirCommandsReportAndDatabaseUsageAreDisabled) {
    addContact("Ann Lee");
    openWindow();
    // Empty commands are set after the window is shown, and both buttons become disabled.
    window->setReportCommand({});
    window->setDatabaseUsageCommand({});
    EXPECT_FALSE(window->reportButton->isEnabled());
    EXPECT_FALSE(window->databaseUsageButton->isEnabled());
}

} // namespace
} // namespace px
