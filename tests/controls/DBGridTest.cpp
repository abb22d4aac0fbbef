/*
 * Tests DBGrid, a table view bound through a DataSource to the people data set. Each test drives
 * it from the data set (open, next, insert, post, close) and from the widget (current index, keys,
 * mouse clicks, focus), then checks the model, the row indicator, the data set state and the
 * database. SetUp only adds three people, so each test opens the set itself before makeGrid builds
 * the grid on it. focusGrid then shows the window so an editor opens on the current cell.
 * cellEditor and indicator read back what a user would see, and fakes.boxes records every message
 * box and holds queued answers for Yes/No questions.
 */
#include "controls/DBGrid.h"

#include "ControlTest.h"
#include "controls/GridDelegate.h"
#include "controls/GridModel.h"
#include "controls/UserAction.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace px {
namespace {

class DBGridTest : public ControlTest {
protected:
    // Created with the window as parent in makeGrid, so the window owns and deletes it.
    DBGrid* grid = nullptr;
    // A second focusable widget beside the grid, so tests can take the focus out of the grid.
    QLineEdit* elsewhere = nullptr;

    void SetUp() override {
        ControlTest::SetUp();
        // Ann and Cid get Birthday values 45000.0 and 45001.0, and the first test expects 45000.0
        // to show as "3/15/2023". Bob's birthday is a null QVariant.
        addPerson("Ann", {45000.0, "Male"}, "Birthday, Gender");
        addPerson("Bob", {QVariant(), "Male"}, "Birthday, Gender");
        addPerson("Cid", {45001.0, "Female"}, "Birthday, Gender");
    }
    // Default columns give one of each kind: Name is typed in, Birthday has a cell button (fourth
    // value), Gender is read-only (third value) and CompanyID is titled "Company", the name used
    // in error texts.
    void makeGrid(QList<GridColumn> columns = {{"Name", "Name"},
                                               {"Birthday", "Birthday", false, true},
                                               {"Gender", "Gender", true},
                                               {"CompanyID", "Company"}}) {
        auto* layout = new QVBoxLayout(&window);
        grid = new DBGrid("PeopleGrid", source.get(), columns, &window);
        elsewhere = new QLineEdit(&window);
        layout->addWidget(grid);
        layout->addWidget(elsewhere);
        window.resize(500, 300);
    }
    // Shows the window with the focus in the grid's current cell.
    void focusGrid() {
        showWindow();
        grid->setFocus();
        // Lets the grid open its cell editor, as the CurrentChanged trigger does, before the test
        // looks at the focus widget.
        QCoreApplication::processEvents();
    }
    // Returns the focus widget only when it lies inside the grid and is not the grid itself. It is
    // null when the grid holds the focus on a read-only cell or in a read-only grid, and when the
    // focus is elsewhere.
    QWidget* cellEditor() const {
        QWidget* w = QApplication::focusWidget();
        return w && w != grid && grid->isAncestorOf(w) ? w : nullptr;
    }
    // The vertical header carries the row indicator: the current-row marker in browse, "I" while
    // the row is edited, "*" on an inserted row, and empty on other rows.
    QString indicator(int row) const {
        return grid->model()->headerData(row, Qt::Vertical).toString();
    }
    // Uses the same GridDelegate::buttonRect that places the cell button, so the click lands on
    // the button whatever the column width.
    QPoint buttonCentre(int row, int column) const {
        return GridDelegate::buttonRect(grid->visualRect(grid->model()->index(row, column)))
            .center();
    }
};

// Three rows by four columns. The current index follows people->next(), and setCurrentIndex moves
// the data set the other way. Closing empties the model, and reopening goes back to row 0.
TEST_F(DBGridTest, ShowsTheColumnsAndFollowsTheCurrentRowBothWays) {
    people->open();
    makeGrid();
    QAbstractItemModel* m = grid->model();
    EXPECT_EQ(grid->objectName(), "PeopleGrid");
    ASSERT_EQ(m->rowCount(), 3);
    ASSERT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), "Company");
    EXPECT_EQ(m->data(m->index(2, 0)).toString(), "Cid");
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), "3/15/2023");
    EXPECT_EQ(grid->dataModel()->dataSet(), people.get());
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(indicator(0), QString(QChar(0x25B6)));

    people->next();
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(indicator(0), "");
    EXPECT_EQ(indicator(1), QString(QChar(0x25B6)));

    // Row 2 is Cid, so the data set moves to Cid and selectedColumn reports the column of the new
    // index.
    grid->setCurrentIndex(m->index(2, 3));
    EXPECT_EQ(people->text("Name"), "Cid");
    EXPECT_EQ(grid->selectedColumn(), 3);
    // Showing and moving is no editing.
    EXPECT_EQ(people->state(), DataSetState::Browse);

    people->close();
    // A closed set shows no rows at all, while an open empty set shows one blank row (see the
    // empty data set test).
    EXPECT_EQ(m->rowCount(), 0);
    people->open();
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

TEST_F(DBGridTest, ReadOnlyAndButtonColumnsAreNotTypedIn) {
    people->open();
    makeGrid();
    QAbstractItemModel* m = grid->model();
    // Name and Company are typed in. Birthday is not, because it has a button, and Gender is not,
    // because it is read-only.
    const bool editable[] = {true, false, false, true};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(bool(m->flags(m->index(0, c)) & Qt::ItemIsEditable), editable[c]) << c;
    // CurrentChanged opens an editor on entering a cell, and AnyKeyPressed opens one on typing.
    // Tab moves from cell to cell.
    EXPECT_TRUE(grid->editTriggers().testFlag(QAbstractItemView::CurrentChanged));
    EXPECT_TRUE(grid->editTriggers().testFlag(QAbstractItemView::AnyKeyPressed));
    EXPECT_TRUE(grid->tabKeyNavigation());
    EXPECT_TRUE(grid->showGrid());
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}

TEST_F(DBGridTest, TypingInACellWritesIntoTheRowWithoutSavingIt) {
    people->open();
    makeGrid();
    focusGrid();
    auto* editor = qobject_cast<QLineEdit*>(cellEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Ann");
    EXPECT_EQ(people->state(), DataSetState::Browse);

    // Moves the cursor to the end without selecting, so "ie" is appended rather than replacing the
    // selected "Ann", giving "Annie".
    editor->end(false);
    QTest::keyClicks(editor, "ie");
    // Every keystroke is written into the field at once, but only into the row in memory: the
    // database still holds "Ann".
    EXPECT_EQ(people->state(), DataSetState::Edit);
    EXPECT_EQ(people->text("Name"), "Annie");
    EXPECT_EQ(editor->text(), "Annie");
    EXPECT_EQ(db.scalar("SELECT Name FROM People WHERE PersonID = 1").toString(), "Ann");
    EXPECT_EQ(indicator(0), "I");

    // Leaving the row saves it.
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(people->text("Name"), "Bob");
    EXPECT_EQ(db.scalar("SELECT Name FROM People WHERE PersonID = 1").toString(), "Annie");
}

TEST_F(DBGridTest, ANumberIsWrittenWhenTheCellIsLeftAndARefusedOneIsShown) {
    people->open();
    makeGrid();
    focusGrid();
    grid->setCurrentIndex(grid->model()->index(0, 3));
    auto* editor = qobject_cast<QLineEdit*>(cellEditor());
    ASSERT_NE(editor, nullptr);
    // Selecting the old value 1 lets the typed "2" replace it.
    editor->selectAll();
    QTest::keyClicks(editor, "2");
    // In edit from the first key, as in an edit box; the number waits for the cell's end.
    EXPECT_EQ(people->state(), DataSetState::Edit);
    EXPECT_EQ(people->integer("CompanyID"), 1);
    QTest::keyClick(editor, Qt::Key_Return); // the editor closes later
    // Runs the deferred editor close, which commits "2" to CompanyID.
    QCoreApplication::processEvents();
    EXPECT_EQ(people->state(), DataSetState::Edit);
    EXPECT_EQ(people->integer("CompanyID"), 2);

    // The editor is back on the cell, its text selected.
    editor = qobject_cast<QLineEdit*>(cellEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedText(), "2");
    // Replaces the selected "2", so the cell holds "x", which is not an integer.
    QTest::keyClicks(editor, "x");
    QTest::keyClick(editor, Qt::Key_Return); // the editor closes later
    QCoreApplication::processEvents();
    ASSERT_EQ(fakes.boxes->shown.size(), 1u);
    // The error names the column title "Company", not the field CompanyID, and the field keeps its
    // last good value 2.
    EXPECT_EQ(fakes.boxes->shown[0],
              (FakeMessageBoxes::Shown{FakeMessageBoxes::Kind::Error,
                                       "'x' is not a valid integer value for field 'Company'."}));
    EXPECT_EQ(people->integer("CompanyID"), 2);
    // The cell keeps what was typed, for the user to mend.
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 3)).toString(), "x");
}

// A number still in its cell when the row is saved from elsewhere (a save button, a
// move of the data set) is saved with the row; one the field refuses stops the save.
struct HeldNumberCase {
    // Becomes the test name through the lambda given to INSTANTIATE_TEST_SUITE_P.
    const char* label;
    // Left in the Company editor without being committed, so only the save can write it.
    const char* typed;
    bool byMove;         // the data set moves on, else it is saved where it is
    const char* refusal; // empty: saved
};

class DBGridHeldNumberTest : public DBGridTest,
                             public ::testing::WithParamInterface<HeldNumberCase> {};

// Inserts a row and types Dee into its Name cell, then types into Company without leaving the
// cell. The row is saved from outside the grid, by post() or first(). The held text must reach the
// field before the save, or stop the save.
TEST_P(DBGridHeldNumberTest, IsWrittenBeforeTheRowIsSaved) {
    const HeldNumberCase c = GetParam();
    people->open();
    makeGrid();
    focusGrid();
    people->insert();
    auto* name = qobject_cast<QLineEdit*>(cellEditor());
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, "Dee");
    // Stays on the new row (row 3), so the move between cells does not save the row.
    grid->setCurrentIndex(grid->model()->index(3, 3));
    auto* company = qobject_cast<QLineEdit*>(cellEditor());
    ASSERT_NE(company, nullptr);
    QTest::keyClicks(company, c.typed);

    // runUserAction's result is expected to be true when the field takes the typed text, and false
    // when the error box stops the save.
    const bool saved = runUserAction([&] { c.byMove ? people->first() : people->post(); });
    // An empty refusal text marks a case that must save.
    if (!*c.refusal) {
        EXPECT_TRUE(saved);
        EXPECT_TRUE(fakes.boxes->shown.empty());
        // The stored CompanyID, read as text, matches what was typed, for example "3" for the move
        // case.
        EXPECT_EQ(db.scalar("SELECT CompanyID FROM People WHERE Name = 'Dee'").toString(), c.typed);
    } else {
        EXPECT_FALSE(saved);
        EXPECT_EQ(fakes.boxes->shown,
                  std::vector({FakeMessageBoxes::Shown{FakeMessageBoxes::Kind::Error,
                                                       QString::fromLatin1(c.refusal)}}));
        // After a refusal the new row stays in Insert with its Name, and nothing reaches the
        // People table.
        EXPECT_EQ(people->state(), DataSetState::Insert);
        EXPECT_EQ(people->text("Name"), "Dee");
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People WHERE Name = 'Dee'").toInt(), 0);
    }
}

// Covers both ways of saving, with accepted and refused text. "2x" shows that text starting with
// digits is still refused as a whole.
INSTANTIATE_TEST_SUITE_P(
    Table, DBGridHeldNumberTest,
    ::testing::Values(HeldNumberCase{"SavedInPlace", "2", false, ""},
                      HeldNumberCase{"SavedByAMove", "3", true, ""},
                      HeldNumberCase{"RefusedInPlace", "2x", false,
                                     "'2x' is not a valid integer value for field 'Company'."},
                      HeldNumberCase{"RefusedByAMove", "x", true,
                                     "'x' is not a valid integer value for field 'Company'."}),
    [](const auto& info) { return std::string(info.param.label); });

// A move made on the data set while another widget has the focus moves the grid's current row
// only. The grid neither grabs the focus nor starts an edit.
TEST_F(DBGridTest, AMoveFromElsewhereNeitherEditsNorTakesTheFocus) {
    people->open();
    makeGrid();
    showWindow();
    elsewhere->setFocus();
    people->next();
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), elsewhere);
    EXPECT_EQ(people->state(), DataSetState::Browse);

    // With an editor open too.
    grid->setFocus();
    // setFocus alone opens the editor here, with no event processing in between.
    ASSERT_NE(cellEditor(), nullptr);
    // The open editor's unchanged text is not written into the row on the move, so the set stays
    // in Browse on Cid.
    people->next();
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(people->state(), DataSetState::Browse);
    EXPECT_EQ(people->text("Name"), "Cid");
}

// Both date columns have buttons. A button is drawn and clicked only on the current row, and the
// signal carries the column.
TEST_F(DBGridTest, TheCellButtonSignalsItsColumn) {
    people->open();
    makeGrid({{"Name", "Name"},
              {"Birthday", "Date", false, true},
              {"Anniversary", "Other date", false, true}});
    showWindow();
    QSignalSpy clicked(grid, &DBGrid::editButtonClicked);
    // Bob, row 1, becomes the current row, so the buttons sit on row 1.
    people->next();

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, buttonCentre(1, 2));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
    // The click also makes the clicked column the current one.
    EXPECT_EQ(grid->selectedColumn(), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, buttonCentre(1, 1));
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked[1][0].toInt(), 1);

    // Other rows have no button: a click there only moves.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, buttonCentre(2, 1));
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(people->text("Name"), "Cid");
    EXPECT_EQ(people->state(), DataSetState::Browse);
    // Ctrl+Enter is the button's key.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(clicked.count(), 3);
    // Column 1 is current after the last click, so Ctrl+Return signals column 1.
    EXPECT_EQ(clicked[2][0].toInt(), 1);
}

// Ctrl+Delete shows "Delete record?". With no answer queued, the reply is not yes and nothing is
// deleted.
TEST_F(DBGridTest, CtrlDeleteAsksBeforeDeleting) {
    people->open();
    makeGrid();
    focusGrid();
    const FakeMessageBoxes::Shown question{FakeMessageBoxes::Kind::YesNo, "Delete record?"};
    // From the cell editor, then from the grid itself (a read-only cell).
    ASSERT_NE(cellEditor(), nullptr);
    QTest::keyClick(cellEditor(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(people->recordCount(), 3);
    EXPECT_EQ(fakes.boxes->shown, std::vector{question});

    grid->setCurrentIndex(grid->model()->index(1, 2));
    fakes.boxes->answers = {true};
    // Sent to the grid itself, since Gender is read-only and opens no editor. The queued yes
    // deletes Bob from the table.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(people->recordCount(), 2);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People WHERE Name = 'Bob'").toInt(), 0);
    EXPECT_EQ(fakes.boxes->shown, (std::vector{question, question}));
}

// Leaving the grid cancels a new row nobody typed into, whether the focus was in an editor or on
// the grid. A row with typed text stays in Insert until it is posted.
TEST_F(DBGridTest, LeavingTheGridCancelsAnUnchangedNewRowOnly) {
    people->open();
    makeGrid();
    focusGrid();
    people->insert();
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    // The inserted row is appended at row 3 and marked "*", even though row 0 was current.
    EXPECT_EQ(indicator(3), "*");
    elsewhere->setFocus();
    EXPECT_EQ(people->state(), DataSetState::Browse);
    EXPECT_EQ(grid->model()->rowCount(), 3);

    // From a read-only cell, where the grid itself has the focus.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 2));
    people->insert();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    elsewhere->setFocus();
    EXPECT_EQ(people->state(), DataSetState::Browse);

    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    people->insert();
    auto* editor = qobject_cast<QLineEdit*>(cellEditor());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Dee");
    EXPECT_EQ(grid->model()->data(grid->model()->index(3, 0)).toString(), "Dee");
    elsewhere->setFocus();
    EXPECT_EQ(people->state(), DataSetState::Insert);
    EXPECT_EQ(people->text("Name"), "Dee");
    people->post();
    EXPECT_EQ(grid->model()->rowCount(), 4);
}

// An open empty set shows one blank row with no indicator. Typing into it inserts a real row in
// its place, so after the post there is still one row.
TEST_F(DBGridTest, TypingIntoTheBlankRowOfAnEmptyDataSetStartsANewRow) {
    db.exec("DELETE FROM People");
    people->open();
    makeGrid();
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(indicator(0), "");
    focusGrid();
    auto* editor = qobject_cast<QLineEdit*>(cellEditor());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Eve");
    EXPECT_EQ(people->state(), DataSetState::Insert);
    EXPECT_EQ(people->text("Name"), "Eve");
    EXPECT_EQ(editor->text(), "Eve");
    EXPECT_EQ(indicator(0), "*");
    people->post();
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 0)).toString(), "Eve");
}

// The model tester checks every model signal and index, and fails at once on any inconsistency.
// The sequence covers post, cancel of an insert, an edit posted by a move, remove, close,
// reopening an empty set, and edit with cancel on it.
TEST_F(DBGridTest, TheModelStaysConsistentThroughEveryChangeOfTheDataSet) {
    people->open();
    makeGrid();
    QAbstractItemModelTester tester(grid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    people->insert();
    people->setValue("Name", "Dee");
    people->post();
    people->insert();
    people->cancel();
    people->first();
    people->edit();
    people->setValue("Name", "Ana");
    people->next();
    people->remove();
    people->close();
    db.exec("DELETE FROM People");
    people->open();
    people->edit();
    people->cancel();
    // Only the blank row of the empty set remains.
    EXPECT_EQ(grid->model()->rowCount(), 1);
}

// In a read-only grid, typing, Ctrl+Delete with a yes queued, and Down only move. No editor opens,
// no state changes and no box is shown.
TEST_F(DBGridTest, AReadOnlyGridOnlyMoves) {
    people->open();
    makeGrid();
    grid->setReadOnly(true);
    focusGrid();
    // gtest builds the streamed message only when the check fails, that is when an editor exists,
    // so the call names its class.
    EXPECT_EQ(cellEditor(), nullptr) << cellEditor()->metaObject()->className();
    QTest::keyClicks(grid, "x");
    fakes.boxes->answers = {true};
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(people->text("Name"), "Bob");
    EXPECT_EQ(people->state(), DataSetState::Browse);
    EXPECT_EQ(people->recordCount(), 3);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

} // namespace
} // namespace px
