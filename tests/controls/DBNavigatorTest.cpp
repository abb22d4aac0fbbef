/*
 * Tests DBNavigator, a bar of nine tool buttons on a DataSource. Each test clicks through
 * nav->click or moves the people data set directly, then checks the record, the set state, which
 * buttons are enabled and any message boxes. SetUp adds three people without opening the set, so
 * every button starts disabled. TearDown destroys the navigator before the base fixture tears
 * down. enabled() folds the nine buttons into one string so each step is a single comparison.
 */
#include "controls/DBNavigator.h"

#include "ControlTest.h"

namespace px {
namespace {

using B = DBNavigator::Button;

class DBNavigatorTest : public ControlTest {
protected:
    std::unique_ptr<DBNavigator> nav;

    void SetUp() override {
        ControlTest::SetUp();
        for (const char* name : {"Ann", "Bob", "Cid"})
            addPerson(name);
        nav = std::make_unique<DBNavigator>("PeopleNavigator", source.get(), &window);
    }
    void TearDown() override {
        nav.reset();
        ControlTest::TearDown();
    }
    // Enabled buttons as a string, one letter per button: FPNLIDSCR, '-' when disabled.
    QString enabled() const {
        const QString letters = "FPNLIDSCR";
        QString result;
        for (int i = 0; i < 9; ++i)
            result += nav->button(B(i))->isEnabled() ? letters[i] : QChar('-');
        return result;
    }
};

// Each button's object name is the navigator's name plus the button name, and each has a tooltip
// and an icon. findChild shows each is reachable from the window.
TEST_F(DBNavigatorTest, HasNineButtonsWithTheirHints) {
    const char* names[] = {"First",  "Prior", "Next",   "Last",   "Insert",
                           "Delete", "Post",  "Cancel", "Refresh"};
    const char* hints[] = {"First record", "Prior record",  "Next record",
                           "Last record",  "Insert record", "Delete record",
                           "Post edit",    "Cancel edit",   "Refresh data"};
    EXPECT_EQ(nav->objectName(), "PeopleNavigator");
    for (int i = 0; i < 9; ++i) {
        QToolButton* b = nav->button(B(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->objectName(), QString("PeopleNavigator") + names[i]);
        EXPECT_EQ(b->toolTip(), hints[i]);
        EXPECT_FALSE(b->icon().isNull()) << names[i];
        EXPECT_EQ(window.findChild<QToolButton*>(b->objectName()), b);
    }
}

// On the first record First and Prior are off, and on the last Next and Last are off. Post and
// Cancel are only on while editing. The state after open and after a direct move is read after
// processEvents.
TEST_F(DBNavigatorTest, ButtonsMoveAndAreEnabledWhereTheyCanAct) {
    EXPECT_EQ(enabled(), "---------");
    people->open();
    const struct {
        B click;
        const char* name;
        const char* enabled;
    } steps[] = {
        {B::Next, "Bob", "FPNLID--R"},  {B::Last, "Cid", "FP--ID--R"},
        {B::Prior, "Bob", "FPNLID--R"}, {B::First, "Ann", "--NLID--R"},
        {B::Next, "Bob", "FPNLID--R"},  {B::Next, "Cid", "FPNLID--R"},
        {B::Next, "Cid", "FP--ID--R"}, // running past the end
    };
    QCoreApplication::processEvents();
    EXPECT_EQ(enabled(), "--NLID--R");
    for (const auto& s : steps) {
        nav->click(s.click);
        EXPECT_EQ(people->text("Name"), s.name);
        EXPECT_EQ(enabled(), s.enabled) << s.name;
    }
    // Moves made elsewhere count too.
    people->last();
    QCoreApplication::processEvents();
    EXPECT_EQ(enabled(), "FP--ID--R");
    // A disabled button does nothing.
    nav->click(B::Post);
    EXPECT_EQ(people->state(), DataSetState::Browse);
}

TEST_F(DBNavigatorTest, InsertPostAndCancel) {
    people->open();
    nav->click(B::Insert);
    EXPECT_EQ(people->state(), DataSetState::Insert);
    // mid(6, 2) picks the Post and Cancel letters.
    EXPECT_EQ(enabled().mid(6, 2), "SC");
    people->setValue("Name", "Dee");
    nav->click(B::Post);
    EXPECT_EQ(people->state(), DataSetState::Browse);
    EXPECT_EQ(people->recordCount(), 4);
    EXPECT_EQ(enabled().mid(6, 2), "--");

    people->edit();
    people->setValue("Name", "Dora");
    EXPECT_EQ(enabled().mid(6, 2), "SC");
    // Cancel drops the unposted "Dora", and the row shows "Dee" again.
    nav->click(B::Cancel);
    EXPECT_EQ(people->text("Name"), "Dee");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People WHERE Name = 'Dee'").toInt(), 1);

    db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Eve')");
    // Refresh re-reads the table, picking up Eve, who was inserted straight into the database, so
    // the count becomes 5.
    nav->click(B::Refresh);
    EXPECT_EQ(people->recordCount(), 5);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(DBNavigatorTest, DeleteAsksFirst) {
    people->open();
    // The answers are used in order: no keeps Ann, then yes deletes her and Bob becomes current.
    fakes.boxes->answers = {false, true};
    nav->click(B::Delete);
    EXPECT_EQ(people->recordCount(), 3);
    nav->click(B::Delete);
    EXPECT_EQ(people->recordCount(), 2);
    EXPECT_EQ(people->text("Name"), "Bob");
    const FakeMessageBoxes::Shown question{FakeMessageBoxes::Kind::YesNo, "Delete record?"};
    EXPECT_EQ(fakes.boxes->shown, (std::vector{question, question}));

    fakes.boxes->answers = {true, true};
    nav->click(B::Delete);
    nav->click(B::Delete);
    EXPECT_TRUE(people->isEmpty());
    // With no records, only Insert and Refresh stay enabled.
    EXPECT_EQ(enabled(), "----I---R");
}

// The table already holds a "5/3/2024" day, and posting a second one is refused. The refusal shows
// one error box and leaves the row in Insert with Post enabled. Cancel then leaves the single
// stored row.
TEST_F(DBNavigatorTest, ARefusedSaveIsShownInAnErrorBoxAndTheRowStays) {
    db.exec("INSERT INTO CalendarDays (Day) VALUES ('5/3/2024')");
    DataSet days("DaysTable", connection, "CalendarDays");
    DataSource daysSource("DaysDS", &days);
    DBNavigator daysNav("DaysNavigator", &daysSource, &window);
    days.open();
    daysNav.click(B::Insert);
    days.setValue("Day", "5/3/2024");
    daysNav.click(B::Post);
    ASSERT_EQ(fakes.boxes->shown.size(), 1u);
    EXPECT_EQ(fakes.boxes->shown[0].kind, FakeMessageBoxes::Kind::Error);
    EXPECT_FALSE(fakes.boxes->shown[0].text.isEmpty());
    EXPECT_EQ(days.state(), DataSetState::Insert);
    EXPECT_EQ(daysNav.button(B::Post)->isEnabled(), true);
    daysNav.click(B::Cancel);
    EXPECT_EQ(days.recordCount(), 1);
}

TEST_F(DBNavigatorTest, AnOperationStoppedByABeforeEventStaysSilent) {
    people->open();
    // Abort thrown from BeforeInsert stops the insert without any box.
    people->BeforeInsert = [](DataSet&) { throw Abort{}; };
    nav->click(B::Insert);
    EXPECT_EQ(people->state(), DataSetState::Browse);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

} // namespace
} // namespace px
