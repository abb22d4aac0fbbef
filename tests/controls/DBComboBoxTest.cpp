/*
 * Checks that DBComboBox shows the current row's field among its items and writes the field only
 * when the user picks, types or turns the wheel, reporting each such change through userChanged.
 * Each test puts a box over the People data set from ControlTest and steps through rows, using the
 * data set's state to tell showing apart from editing. The list-only style matches stored values
 * against its items. The editable style shows any text and writes free typing key by key.
 */
#include "controls/DBComboBox.h"

#include "ControlTest.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace px {
namespace {

const QStringList kHousehold = {"Single", "Married with no children", "Other"};

class DBComboBoxTest : public ControlTest {
protected:
    // The three rows cover each case a list-only box meets: Ann's household is in kHousehold,
    // Bob's is outside it and Cid's is null. Ann and Bob also carry titles for the editable box.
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

    // Each entry is checked on the current row before the data set moves on, so the entries follow
    // Ann, Bob and Cid in that order.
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
    // The box starts on "Other" at index 2, so Up moves to index 1 and writes "Married with no
    // children", which also puts the row into Edit.
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(people->state(), DataSetState::Edit);
    EXPECT_EQ(people->text("Household"), "Married with no children");
    ASSERT_EQ(user.count(), 1);
    EXPECT_EQ(user[0][0].toString(), "Married with no children");
}

TEST_F(DBComboBoxTest, NewItemsShowTheFieldAgainWithoutWriting) {
    DBComboBox box("CompanyBox", DBComboBox::Style::ListOnly, source.get(), "Household", {},
                   &window);
    // With no items, Ann's "Other" has nothing to match and the index is -1. The new list holds it
    // at index 1, so the box selects it there while the data set stays in Browse.
    EXPECT_EQ(box.currentIndex(), -1);
    box.setItems({"Married with no children", "Other"});
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_EQ(box.shownText(), "Other");
    EXPECT_EQ(people->state(), DataSetState::Browse);
}

// The suggestion lists are given again after every save; an unchanged list leaves the
// box as it is, while a changed one still shows the field's value among the new items.
TEST_F(DBComboBoxTest, TheSameItemsAgainLeaveTheBoxAsItIs) {
    DBComboBox box("ProfessionBox", DBComboBox::Style::Editable, source.get(), "Household",
                   {"Married with no children", "Other"}, &window);
    QSignalSpy index(&box, &QComboBox::currentIndexChanged);
    QSignalSpy text(&box, &QComboBox::editTextChanged);
    box.setItems({"Married with no children", "Other"});
    EXPECT_EQ(index.count(), 0);
    EXPECT_EQ(text.count(), 0);
    EXPECT_EQ(box.shownText(), "Other");
    box.setItems({"Married with no children", "Other", "Single"});
    EXPECT_EQ(box.items(), QStringList({"Married with no children", "Other", "Single"}));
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

    // The cursor goes to the end of "Sir", so the typed "e M" makes "Sire M". Each of the three
    // keys writes once, hence three userChanged signals.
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

    // "Sire M" is not an item, so Down selects one from the list, and the field follows whatever
    // the box then shows.
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(people->text("Title"), box.shownText());
}

TEST_F(DBComboBoxTest, AnEditableBoxOnAnEmptyDataSetStartsANewRow) {
    // The data set is closed before its rows are deleted. Reopened, it has no current row, so the
    // first key must start an insert.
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

// A turn of the wheel over the box, as the window system delivers it.
bool wheel(QWidget* target, int angle) {
    // The event is built at the box's centre with a vertical angle delta. In Qt, 120 is one notch
    // and a positive value turns up. sendEvent hands it straight to the box, and isAccepted tells
    // whether the box kept it or passed it on.
    const QPointF at = QRectF(target->rect()).center();
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

TEST_F(DBComboBoxTest, TheWheelChangesABoxOnlyWhenItHasTheFocus) {
    struct Case {
        const char* field;
        DBComboBox::Style style;
        QStringList items;
        int angle;
        const char* stored;
        const char* afterWheel;
    };
    // Ann's row holds "Other" and "Dr.". A turn up from "Other" at index 2 lands on index 1, and a
    // turn down from "Dr." at index 0 lands on "Miss" at index 1.
    const Case cases[] = {
        {"Household", DBComboBox::Style::ListOnly, kHousehold, 120, "Other",
         "Married with no children"},
        {"Title", DBComboBox::Style::Editable, {"Dr.", "Miss", "Mr."}, -120, "Dr.", "Miss"},
    };
    auto* other = new QLineEdit(&window);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto* box = new DBComboBox(QString("Box") + c.field, c.style, source.get(), c.field,
                                   c.items, &window);
        box->move(0, 40);
        box->show();
        // The window must be active for setFocus to take effect, so it is shown before the focus
        // is moved.
        showWindow();
        other->setFocus();
        ASSERT_TRUE(other->hasFocus());
        QSignalSpy user(box, &DBComboBox::userChanged);

        // Without the focus the turn is not the box's: it goes on to the page under it,
        // which scrolls, and the box neither changes nor takes the focus.
        EXPECT_FALSE(wheel(box, c.angle));
        EXPECT_EQ(box->shownText(), c.stored);
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(people->state(), DataSetState::Browse);
        EXPECT_EQ(user.count(), 0);

        box->setFocus();
        ASSERT_TRUE(box->hasFocus());
        EXPECT_TRUE(wheel(box, c.angle));
        EXPECT_EQ(box->shownText(), c.afterWheel);
        EXPECT_EQ(people->state(), DataSetState::Edit);
        EXPECT_EQ(people->text(c.field), c.afterWheel);
        EXPECT_EQ(user.count(), 1);
        // Cancel returns Ann's row to Browse with its stored values, and deleting the box lets the
        // next case start from the same untouched row.
        people->cancel();
        delete box;
    }
}

} // namespace
} // namespace px
