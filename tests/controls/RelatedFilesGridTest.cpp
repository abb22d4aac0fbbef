/*
 * Tests a DBGrid and a DBNavigator on the data module's RelatedFilesDS, whose rows follow the
 * current account of AccountsDS, which a DBEdit shows. SetUp stores two accounts, with two related
 * files for the first and one for the second. It then opens the data module on the test database
 * and waits until the window is active, so focus and keys reach the grid. The tests cover
 * following the master row, a navigator insert saved for the current account, data set values
 * reaching an open editor, and a pick list column.
 */
#include "TestDatabase.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace px {
namespace {

// The related files of the accounts page: a grid and a navigator on a detail data set
// of the data module, an edit box on its master.
class RelatedFilesGridTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    std::unique_ptr<MainDataModule> dm;
    std::unique_ptr<QWidget> window;
    DBGrid* grid = nullptr;
    DBNavigator* nav = nullptr;
    DBEdit* name = nullptr;

    void SetUp() override {
        db.exec("INSERT INTO Accounts (AccountName) VALUES ('Acme'), ('Zeta')");
        db.exec("INSERT INTO RelatedFiles (AccountID, Date, FileDescription, FilePath, OPENFILE) "
                "VALUES (1, 45000, 'Offer', 'C:\\offer.doc', 'OPEN FILE'), "
                "(1, NULL, 'Contract', NULL, NULL), (2, NULL, 'Plan', NULL, NULL)");
        dm = std::make_unique<MainDataModule>();
        openDataModule(*dm, db);

        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        name = new DBEdit("AccountNameEdit", dm->AccountsDS, "AccountName", window.get());
        // The fifth value is the column width. Date, File path and Open have cell buttons, and
        // only Description is typed in.
        grid = new DBGrid("DBGrid4", dm->RelatedFilesDS,
                          {{"Date", "Date", false, true, 70},
                           {"FilePath", "File path", false, true, 150},
                           {"OPENFILE", "Open", false, true, 70},
                           {"FileDescription", "Description", false, false, 150}},
                          window.get());
        nav = new DBNavigator("DBNavigator4", dm->RelatedFilesDS, window.get());
        layout->addWidget(name);
        layout->addWidget(grid);
        layout->addWidget(nav);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Deletes the window and with it the grid, navigator and edit box, before the data module they
    // are bound to is destroyed.
    void TearDown() override { window.reset(); }

    QString cell(int row, int column) const {
        return grid->model()->data(grid->model()->index(row, column)).toString();
    }
    QWidget* cellEditor() const {
        QWidget* w = QApplication::focusWidget();
        return w && w != grid && grid->isAncestorOf(w) ? w : nullptr;
    }
};

// Acme's two files show first. Moving the account to Zeta leaves only "Plan", with the current row
// back at 0.
TEST_F(RelatedFilesGridTest, TheGridFollowsTheAccount) {
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), "3/15/2023");
    EXPECT_EQ(cell(0, 2), "OPEN FILE");
    EXPECT_EQ(cell(1, 3), "Contract");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "File path");
    EXPECT_EQ(grid->columnWidth(1), 150);

    dm->AccountsTable->next();
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(cell(0, 3), "Plan");
    EXPECT_EQ(grid->currentIndex().row(), 0);
}

// Insert from the navigator appends the row at 2, keeps the column and opens an editor there.
// Typing enables Post, and posting stores the row under account 1 without putting the account into
// edit.
TEST_F(RelatedFilesGridTest, ANewRowFromTheNavigatorIsTypedInAndSavedForTheAccount) {
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 3));
    nav->click(DBNavigator::Insert);
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 3));
    auto* editor = qobject_cast<QLineEdit*>(cellEditor());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Minutes");
    EXPECT_TRUE(nav->button(DBNavigator::Post)->isEnabled());
    nav->click(DBNavigator::Post);
    EXPECT_EQ(dm->RelatedFilesTable->state(), DataSetState::Browse);
    EXPECT_EQ(
        db.scalar("SELECT AccountID FROM RelatedFiles WHERE FileDescription = 'Minutes'").toInt(),
        1);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(cell(grid->currentIndex().row(), 3), "Minutes");
    // The account was not touched.
    EXPECT_EQ(dm->AccountsTable->state(), DataSetState::Browse);
}

// Values set on the data set while an editor is open show at once, both in the editor and in other
// cells. No button signal fires.
TEST_F(RelatedFilesGridTest, AValueSetByTheWindowShowsInTheOpenEditor) {
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 3));
    auto* editor = qobject_cast<QLineEdit*>(cellEditor());
    ASSERT_NE(editor, nullptr);
    QSignalSpy clicked(grid, &DBGrid::editButtonClicked);
    // What a "..." handler does: the row goes into edit, the cell shows the new text.
    dm->RelatedFilesTable->edit();
    dm->RelatedFilesTable->setValue("FileDescription", "Offer v2");
    dm->RelatedFilesTable->setValue("FilePath", "/tmp/offer2.doc");
    EXPECT_EQ(editor->text(), "Offer v2");
    EXPECT_EQ(cell(0, 1), "/tmp/offer2.doc");
    EXPECT_EQ(clicked.count(), 0);
    // Tab goes on to the next cell, here on the next row, which saves the row.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0));
    EXPECT_EQ(db.scalar("SELECT FilePath FROM RelatedFiles WHERE RelatedFileID = 1").toString(),
              "/tmp/offer2.doc");
}

// A pick list turns column 3's editor into an editable combo box. Picking from its list writes the
// value, and free text is written as typed without joining the list.
TEST_F(RelatedFilesGridTest, APickListOffersValuesAndTakesFreeText) {
    grid->setPickList(3, {"Offer", "Invoice"});
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(1, 3));
    auto* combo = qobject_cast<QComboBox*>(cellEditor());
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), "Contract");
    // Down is for the rows; Alt+Down opens the list, where a value is picked.
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* values = combo->view();
    ASSERT_TRUE(values->isVisible());
    QTest::mouseClick(values->viewport(), Qt::LeftButton, {},
                      values->visualRect(values->model()->index(0, 0)).center());
    EXPECT_EQ(dm->RelatedFilesTable->text("FileDescription"), "Offer");
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, "Memo");
    EXPECT_EQ(dm->RelatedFilesTable->text("FileDescription"), "Memo");
    EXPECT_EQ(dm->RelatedFilesTable->state(), DataSetState::Edit);
    EXPECT_EQ(combo->count(), 2);
}

} // namespace
} // namespace px
