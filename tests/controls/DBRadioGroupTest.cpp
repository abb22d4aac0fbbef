/*
 * Tests DBRadioGroup, a titled group of radio buttons bound to one field: the checked button
 * follows the current row's value, and a click writes the chosen value back. A group is built from
 * its captions, the data source, the field and the parent. Optional arguments give values to store
 * in place of the captions and a column count. SetUp gives each person values for
 * CustoemrImportance and Breminder and opens the set.
 */
#include "controls/DBRadioGroup.h"

#include "ControlTest.h"

#include <QGridLayout>

namespace px {
namespace {

class DBRadioGroupTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        addPerson("Ann", {"Medium", "TRUE"}, "CustoemrImportance, Breminder");
        // Neither "Urgent" nor "yes" is a caption or mapped value, so Bob's row checks no button.
        addPerson("Bob", {"Urgent", "yes"}, "CustoemrImportance, Breminder");
        addPerson("Cid", {"Low", "FALSE"}, "CustoemrImportance, Breminder");
        people->open();
    }
};

TEST_F(DBRadioGroupTest, ChecksTheButtonOfTheStoredValueAndNoneForAnUnknownOne) {
    DBRadioGroup importance("ImportanceGroup", "Importance", {"High", "Medium", "Low"},
                            source.get(), "CustoemrImportance", &window, {}, 3);
    DBRadioGroup reminder("ReminderGroup", "Birthday reminder", {"Set", "Unset"}, source.get(),
                          "Breminder", &window, {"TRUE", "FALSE"});
    EXPECT_EQ(importance.title(), "Importance");
    EXPECT_EQ(importance.button(2)->text(), "Low");

    // Pairs of {importance, reminder} per person. Ann: Medium is 1 and "TRUE" maps to Set, 0. Bob:
    // -1 for both. Cid: Low is 2 and "FALSE" maps to 1.
    const int expected[][2] = {{1, 0}, {-1, -1}, {2, 1}};
    for (const auto& e : expected) {
        SCOPED_TRACE(people->text("Name").toStdString());
        EXPECT_EQ(importance.itemIndex(), e[0]);
        EXPECT_EQ(reminder.itemIndex(), e[1]);
        people->next();
    }
    people->close();
    // A closed set checks no button.
    EXPECT_EQ(importance.itemIndex(), -1);
    EXPECT_EQ(people->state(), DataSetState::Inactive);
}

// With no mapped values the caption itself is stored, as with "High". With a map, the value at the
// button's index is stored, so Unset writes "FALSE". choose(0) acts like a click.
TEST_F(DBRadioGroupTest, AClickStoresTheCaptionOrItsMappedValue) {
    DBRadioGroup importance("ImportanceGroup", "Importance", {"High", "Medium", "Low"},
                            source.get(), "CustoemrImportance", &window, {}, 3);
    DBRadioGroup reminder("ReminderGroup", "Birthday reminder", {"Set", "Unset"}, source.get(),
                          "Breminder", &window, {"TRUE", "FALSE"});
    people->next(); // Bob: neither value is known
    importance.button(0)->click();
    EXPECT_EQ(people->state(), DataSetState::Edit);
    EXPECT_EQ(people->text("CustoemrImportance"), "High");
    reminder.button(1)->click();
    EXPECT_EQ(people->text("Breminder"), "FALSE");
    reminder.choose(0);
    EXPECT_EQ(people->text("Breminder"), "TRUE");
    EXPECT_EQ(reminder.itemIndex(), 0);
    people->post();
    EXPECT_EQ(db.scalar("SELECT Breminder FROM People WHERE Name = 'Bob'").toString(), "TRUE");
}

// Ann's row already checks Medium, so clicking it again leaves the set in Browse.
TEST_F(DBRadioGroupTest, ClickingTheCheckedButtonAgainChangesNothing) {
    DBRadioGroup importance("ImportanceGroup", "Importance", {"High", "Medium", "Low"},
                            source.get(), "CustoemrImportance", &window);
    importance.button(1)->click();
    EXPECT_EQ(people->state(), DataSetState::Browse);
    EXPECT_EQ(importance.itemIndex(), 1);
}

// The three cases fit column-wise filling with ceil(count / columns) rows. For example, 5 buttons
// in 2 columns give 3 rows, so the fifth button lands at row 1, column 1.
TEST_F(DBRadioGroupTest, ButtonsFillTheColumnsOneAfterTheOther) {
    const struct {
        int columns;
        int count;
        int lastRow, lastColumn;
    } cases[] = {{1, 2, 1, 0}, {3, 3, 0, 2}, {2, 5, 1, 1}};
    QStringList all = {"A", "B", "C", "D", "E"};
    for (const auto& c : cases) {
        DBRadioGroup group("Group", "", all.mid(0, c.count), source.get(), "Gender", &window, {},
                           c.columns);
        auto* grid = qobject_cast<QGridLayout*>(group.layout());
        ASSERT_NE(grid, nullptr);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(group.button(c.count - 1)), &row, &column, &rowSpan,
                              &columnSpan);
        EXPECT_EQ(row, c.lastRow) << c.columns << " columns";
        EXPECT_EQ(column, c.lastColumn) << c.columns << " columns";
    }
}

// On an empty set no button is checked, and a click inserts a new row holding the clicked caption.
TEST_F(DBRadioGroupTest, AClickOnAnEmptyDataSetStartsANewRow) {
    people->close();
    db.exec("DELETE FROM People");
    people->open();
    DBRadioGroup gender("GenderGroup", "Gender", {"Male", "Female"}, source.get(), "Gender",
                        &window);
    EXPECT_EQ(gender.itemIndex(), -1);
    gender.button(1)->click();
    EXPECT_EQ(people->state(), DataSetState::Insert);
    EXPECT_EQ(people->text("Gender"), "Female");
    EXPECT_EQ(gender.itemIndex(), 1);
}

} // namespace
} // namespace px
