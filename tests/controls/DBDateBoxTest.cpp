/*
 * Checks that DBDateBox shows its field read-only in the short date format and that its button
 * only signals. It also checks that setDate writes a date at midnight, starting an insert when the
 * data set is empty.
 */
#include "controls/DBDateBox.h"

#include "ControlTest.h"

#include <QSignalSpy>
#include <QTest>

namespace px {
namespace {

class DBDateBoxTest : public ControlTest {
protected:
    // Ann has a whole day, Bob the same day with a time and Cid no birthday, so the three rows
    // show a date only, a date and time, and nothing.
    void SetUp() override {
        ControlTest::SetUp();
        // 45000 days after 30 December 1899 is 15 March 2023; .75 is 6 PM.
        addPerson("Ann", {45000.0}, "Birthday");
        addPerson("Bob", {45000.75}, "Birthday");
        addPerson("Cid");
        people->open();
    }
};

TEST_F(DBDateBoxTest, ShowsTheFieldInTheShortDateFormatAndCannotBeTypedIn) {
    DBDateBox box("BirthdayBox", source.get(), "Birthday", &window);
    EXPECT_TRUE(box.box()->isReadOnly());
    EXPECT_EQ(box.button()->text(), "...");
    EXPECT_EQ(box.box()->text(), "3/15/2023");
    people->next();
    EXPECT_EQ(box.box()->text(), "3/15/2023 6:00:00 PM");
    people->next();
    EXPECT_EQ(box.box()->text(), "");

    // The box is read-only, so typed keys neither show up nor start an edit.
    QTest::keyClicks(box.box(), "1/1/2000");
    EXPECT_EQ(box.box()->text(), "");
    EXPECT_EQ(people->state(), DataSetState::Browse);
}

TEST_F(DBDateBoxTest, TheButtonOnlySignals) {
    DBDateBox box("BirthdayBox", source.get(), "Birthday", &window);
    QSignalSpy clicked(&box, &DBDateBox::buttonClicked);
    box.button()->click();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(people->state(), DataSetState::Browse);
}

TEST_F(DBDateBoxTest, SetDateStoresTheDateAtMidnightAndShowsIt) {
    DBDateBox box("BirthdayBox", source.get(), "Birthday", &window);
    // Bob's 6 PM is dropped as well, so the stored value is a whole day number.
    people->next(); // a time of day is dropped too
    box.setDate(QDate(2024, 5, 3));
    EXPECT_EQ(people->state(), DataSetState::Edit);
    EXPECT_EQ(people->dateTime("Birthday"), QDateTime(QDate(2024, 5, 3), QTime(0, 0)));
    EXPECT_EQ(box.box()->text(), "5/3/2024");
    people->post();
    // 15 March 2023 is 45000. The year to 15 March 2024 adds 366 with the leap day, and 49 more
    // days reach 3 May, giving 45415.
    EXPECT_DOUBLE_EQ(db.scalar("SELECT Birthday FROM People WHERE Name = 'Bob'").toDouble(),
                     45415.0);
}

TEST_F(DBDateBoxTest, SetDateOnAnEmptyDataSetStartsANewRow) {
    people->close();
    db.exec("DELETE FROM People");
    people->open();
    DBDateBox box("BirthdayBox", source.get(), "Birthday", &window);
    box.setDate(QDate(1970, 1, 2));
    EXPECT_EQ(people->state(), DataSetState::Insert);
    EXPECT_EQ(box.box()->text(), "1/2/1970");
}

} // namespace
} // namespace px
