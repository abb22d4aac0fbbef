#include "controls/DBComboBox.h"

#include "ControlTest.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace px {
namespace {

const QStringList kHousehold = {"Single", "Married with no children", "Other"};

class DBComboBoxTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        addPerson("Ann", {"Other", "Dr."}, "Household, Title");
        addPerson("Bob", {"Widowed", "Sir"}, "Household, Title");
        addPerson("Cid", {QVariant(), QVariant()}, "Household, Title");
        people->open();
    }
};

TEST_F(DBComboBoxTest, AListOnlyBoxShowsAValueOutsideTheListAsNothing) {
    DBComboBox box("HouseholdBox", DBComboBox::Style::ListOnly, source.get(), "Household",
                   kHousehold, &window);
    QSignalSpy user(&box, &DBComboBox::userChanged);
    EXPECT_FALSE(box.isEditable());
    EXPECT_EQ(box.items(), kHousehold);

    const struct {
        const char* stored;
        int index;
        const char* shown;
    } cases[] = {{"Other", 2, "Other"}, {"Widowed", -1, ""}, {"(null)", -1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(box.currentIndex(), c.index);
        EXPECT_EQ(box.shownText(), c.shown);
        people->next();
    }
    EXPECT_EQ(user.count(), 0);
    EXPECT_EQ(people->state(), DataSetState::Browse);
}

TEST_F(DBComboBoxTest, PickingAValueWritesItAndTellsTheWindow) {
    DBComboBox box("HouseholdBox", DBComboBox::Style::ListOnly, source.get(), "Household",
                   kHousehold, &window);
    QSignalSpy user(&box, &DBComboBox::userChanged);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(people->state(), DataSetState::Edit);
    EXPECT_EQ(people->text("Household"), "Married with no children");
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(user[0][0].toString(), "Married with no children");
}

TEST_F(DBComboBoxTest, NewItemsShowTheFieldAgainWithoutWriting) {
    DBComboBox box("CompanyBox", DBComboBox::Style::ListOnly, source.get(), "Household", {},
                   &window);
    EXPECT_EQ(box.currentIndex(), -1);
    box.setItems({"Married with no children", "Other"});
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_EQ(box.shownText(), "Other");
    EXPECT_EQ(people->state(), DataSetState::Browse);
}

TEST_F(DBComboBoxTest, AnEditableBoxShowsAndTakesFreeText) {
    DBComboBox box("TitleBox", DBComboBox::Style::Editable, source.get(), "Title",
                   {"Dr.", "Miss", "Mr."}, &window);
    QSignalSpy user(&box, &DBComboBox::userChanged);
    EXPECT_TRUE(box.isEditable());
    EXPECT_EQ(box.shownText(), "Dr.");
    EXPECT_EQ(box.currentIndex(), 0);
    people->next();
    EXPECT_EQ(box.shownText(), "Sir");
    EXPECT_EQ(user.count(), 0);
    EXPECT_EQ(people->state(), DataSetState::Browse);

    box.lineEdit()->end(false);
    QTest::keyClicks(box.lineEdit(), "e M");
    EXPECT_EQ(people->state(), DataSetState::Edit);
    EXPECT_EQ(people->text("Title"), "Sire M");
    EXPECT_EQ(box.shownText(), "Sire M");
    EXPECT_EQ(user.count(), 3);
    // Enter neither completes nor adds the text to the list.
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(people->text("Title"), "Sire M");

    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(people->text("Title"), box.shownText());
}

TEST_F(DBComboBoxTest, AnEditableBoxOnAnEmptyDataSetStartsANewRow) {
    people->close();
    db.exec("DELETE FROM People");
    people->open();
    DBComboBox box("TitleBox", DBComboBox::Style::Editable, source.get(), "Title", {"Dr.", "Miss"},
                   &window);
    EXPECT_EQ(box.shownText(), "");
    QTest::keyClicks(box.lineEdit(), "Ms.");
    EXPECT_EQ(people->state(), DataSetState::Insert);
    EXPECT_EQ(people->text("Title"), "Ms.");
}

} // namespace
} // namespace px
