/*
 * Drives the contacts page through its record toolbar, search box and pick lists against a real
 * SQLite database. Each test then checks the data set (people()), the stored rows, where the focus
 * landed and what the fake message boxes recorded. Rows are seeded with addContact or addAccount
 * before openPage, because the page reads them when it opens. fakes.boxes keeps every message in
 * shown and answers each question from its answers list, so a test sets answers before the click
 * that asks. Some tests write through db behind the page, so that a save meets another writer's
 * row or lock.
 */
#include "ContactTestData.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "data/DataError.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <sqlite3.h>

namespace px {
namespace {

using Kind = FakeMessageBoxes::Kind;
using Shown = FakeMessageBoxes::Shown;

// Description texts the page is expected to show for the listed values. They are compared word for
// word, so the apostrophes built with fromUtf8 must be the same characters the page uses.
const QString kSeminar =
    QStringLiteral("Is contacting seminar, conference, or symposium attendees.");
const QString kAssessment = QString::fromUtf8("Salesman asks for information or for permission to "
                                              "investigate the company\u2019s problem.");
const QString kEarlyAdopter = QString::fromUtf8(
    "Uses the data provided by the innovators\u2019 implementation to make his own decision.");
const QString kProduct = QStringLiteral("Salesman hands the product to the prospect.");
const QString kLaggard =
    QStringLiteral("Very traditional and normally isolated from the social system.");

// Adds three seeded profiles, and readers for the description boxes and the stored row count, to
// the shared page fixture.
class ContactsPageCommandsTest : public ContactPageTest {
protected:
    // Ann has a full profile, Bob none, Cy a prospecting method the list does not know.
    void addProfiles() {
        // Ann's three values are all in their lists, so every description fills. Bob has no
        // values, so all three stay empty. Cy's prospecting value is not in the list, so only that
        // box stays empty, as the step table below expects.
        addContact("Ann", {{"ProspectingMethod", "Seminar"},
                           {"ApproachType", "Assessment"},
                           {"Innovation", "Early adopter (opinion leader)"}});
        addContact("Bob");
        addContact("Cy", {{"ProspectingMethod", "Carrier pigeon"},
                          {"ApproachType", "Product"},
                          {"Innovation", "Laggard"}});
    }
    // The order is prospecting, approach, innovation, which is the column order of every expected
    // list in these tests.
    QStringList descriptions() {
        return {page->prospectingDescription->toPlainText(),
                page->approachDescription->toPlainText(),
                page->innovationDescription->toPlainText()};
    }
    // Counts rows in the table itself rather than in the data set, so it shows what a save or
    // delete really wrote.
    int storedCount() { return db.scalar("SELECT COUNT(*) FROM People").toInt(); }
    // selectAll first, so the typed keys replace the current name instead of adding to it; typing
    // through the edit is what puts the data set into editing.
    void typeName(const QString& text) {
        page->nameEdit->selectAll();
        QTest::keyClicks(page->nameEdit, text);
    }
};

// Focus is put in the name box before each click, so a focused search box afterwards shows that
// the move itself moved the focus. The steps run in order from Ann: Next gives Bob then Cy, First
// returns to Ann, Last gives Cy, and Prior gives Bob.
TEST_F(ContactsPageCommandsTest, MovesRefreshTheDescriptionsAndFocusTheSearchBox) {
    addProfiles();
    openPage();
    const struct {
        RecordToolBar::Button button;
        const char* contact;
        QStringList texts;
    } steps[] = {
        {RecordToolBar::NextRecord, "Bob", {"", "", ""}},
        {RecordToolBar::NextRecord, "Cy", {"", kProduct, kLaggard}},
        {RecordToolBar::FirstRecord, "Ann", {kSeminar, kAssessment, kEarlyAdopter}},
        {RecordToolBar::LastRecord, "Cy", {"", kProduct, kLaggard}},
        {RecordToolBar::PriorRecord, "Bob", {"", "", ""}},
    };
    for (const auto& step : steps) {
        // Reset every pass, since the previous click left the focus in the search box.
        page->nameEdit->setFocus();
        click(step.button);
        EXPECT_EQ(current(), step.contact);
        EXPECT_EQ(descriptions(), step.texts) << step.contact;
        EXPECT_EQ(focused(), page->searchEdit) << step.contact;
    }
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(ContactsPageCommandsTest, ShowingThePageRefreshesTheDescriptionsAndFocusesTheSearchBox) {
    addProfiles();
    openPage();
    page->nameEdit->setFocus();
    // Called with the first contact already current, so only the refresh and the focus move can be
    // observed.
    page->showContactsPage();
    EXPECT_EQ(descriptions(), QStringList({kSeminar, kAssessment, kEarlyAdopter}));
    EXPECT_EQ(focused(), page->searchEdit);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(ContactsPageCommandsTest, PickingAValueDescribesIt) {
    addProfiles();
    openPage();
    click(RecordToolBar::NextRecord);
    DBComboBox* box = page->prospectingCombo;
    const int seminar = box->findText("Seminar");
    // Setting the index only changes the box; the activated signal emitted next is what the test
    // expects to write the field and its description.
    box->setCurrentIndex(seminar);
    emit box->activated(seminar); // as the user's pick does
    EXPECT_EQ(page->prospectingDescription->toPlainText(), kSeminar);
    EXPECT_EQ(people().text("ProspectingMethod"), "Seminar");

    // Discarding Bob's edit restores his stored empty value, and the description box is expected
    // to follow it back to empty.
    click(RecordToolBar::DiscardChanges);
    EXPECT_EQ(people().text("ProspectingMethod"), "");
    EXPECT_EQ(page->prospectingDescription->toPlainText(), "");
}

// The expected contacts trace the match rule. "s" and "sm" stop on Smythe, which was added before
// either Smith. "smi" moves to "sMITH Jane", so the match ignores case. "smix" matches nothing,
// and the current contact stays where it was.
TEST_F(ContactsPageCommandsTest, TypingSmiInTheSearchBoxFindsTheFirstSmiContact) {
    for (const char* name : {"Adams", "Smythe", "sMITH Jane", "Smith John", "Baker"})
        addContact(name);
    openPage();
    const struct {
        char key;
        const char* contact;
    } steps[] = {{'s', "Smythe"}, {'m', "Smythe"}, {'i', "sMITH Jane"}, {'x', "sMITH Jane"}};
    for (const auto& step : steps) {
        QTest::keyClick(page->searchEdit, step.key);
        EXPECT_EQ(current(), step.contact) << page->searchEdit->text().toStdString();
    }
}

// A search move lands on Bob but leaves Ann's three descriptions, unlike a toolbar move, which
// redescribes.
TEST_F(ContactsPageCommandsTest, SearchLeavesTheDescriptionsAsTheyWere) {
    addProfiles();
    openPage();
    click(RecordToolBar::FirstRecord);
    QTest::keyClicks(page->searchEdit, "b");
    EXPECT_EQ(current(), "Bob");
    EXPECT_EQ(descriptions(), QStringList({kSeminar, kAssessment, kEarlyAdopter}));
}

// The first answer is No: the question is shown, all three rows stay and the focus still moves to
// the search box. The second answer is Yes: Ann's row goes and Bob becomes current with empty
// descriptions.
TEST_F(ContactsPageCommandsTest, DeleteRecordDeletesOnlyOnYes) {
    addProfiles();
    openPage();
    const Shown question{Kind::YesNo, "This will delete the current record. Proceed?"};

    page->nameEdit->setFocus();
    // One answer is used per question asked.
    fakes.boxes->answers = {false};
    click(RecordToolBar::DeleteRecord);
    EXPECT_EQ(fakes.boxes->shown, std::vector<Shown>({question}));
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(focused(), page->searchEdit);

    fakes.boxes->answers = {true};
    click(RecordToolBar::DeleteRecord);
    EXPECT_EQ(fakes.boxes->shown, std::vector<Shown>({question, question}));
    EXPECT_EQ(storedCount(), 2);
    EXPECT_EQ(current(), "Bob");
    EXPECT_EQ(descriptions(), QStringList({"", "", ""}));
}

// For a NoYesToAll question, false stands for No and true for the yes-to-all choice, per the
// test's name; only the second click empties the table.
TEST_F(ContactsPageCommandsTest, DeleteAllRecordsOnlyOnYesToAll) {
    for (const char* name : {"A", "B", "C", "D", "E"})
        addContact(name);
    openPage();
    const Shown question{Kind::NoYesToAll,
                         "This will delete ALL records in your database. Proceed?"};

    fakes.boxes->answers = {false};
    click(RecordToolBar::DeleteAllRecords);
    EXPECT_EQ(storedCount(), 5);

    fakes.boxes->answers = {true};
    click(RecordToolBar::DeleteAllRecords);
    EXPECT_EQ(storedCount(), 0);
    // Both the table and the page's data set must end empty.
    EXPECT_TRUE(people().isEmpty());
    EXPECT_EQ(fakes.boxes->shown, std::vector<Shown>({question, question}));
}

// With no rows, Delete record only informs and asks nothing, while Delete all still asks its
// question.
TEST_F(ContactsPageCommandsTest, EmptySetSaysSoBeforeDeletingOneAndStillAsksBeforeDeletingAll) {
    openPage();
    click(RecordToolBar::DeleteRecord);
    EXPECT_EQ(fakes.boxes->shown,
              std::vector<Shown>({{Kind::Information, "The database is empty."}}));
    // Cleared so the second expectation holds the second command's message alone.
    fakes.boxes->shown.clear();
    click(RecordToolBar::DeleteAllRecords);
    EXPECT_EQ(fakes.boxes->shown,
              std::vector<Shown>(
                  {{Kind::NoYesToAll, "This will delete ALL records in your database. Proceed?"}}));
}

TEST_F(ContactsPageCommandsTest, DeleteErrorIsShownWithItsOwnText) {
    addProfiles();
    openPage();
    // The hook throws before the row goes, so the page has to turn the DataError into a message
    // that carries the exception's text.
    people().BeforeDelete = [](DataSet&) { throw DataError("Record is locked by another user."); };
    fakes.boxes->answers = {true};
    click(RecordToolBar::DeleteRecord);
    // Two messages: the Yes/No question first, then the error.
    ASSERT_EQ(fakes.boxes->shown.size(), 2u);
    EXPECT_EQ(fakes.boxes->shown[1], (Shown{Kind::Error, "Record is locked by another user."}));
    EXPECT_EQ(storedCount(), 3);
}

// New record puts the set in Insert with blank descriptions and the focus in the search box.
// Typing a name and saving then adds a fourth row and returns the set to Browse.
TEST_F(ContactsPageCommandsTest, NewRecordAndSave) {
    addProfiles();
    openPage();
    click(RecordToolBar::NewRecord);
    EXPECT_EQ(people().state(), DataSetState::Insert);
    EXPECT_EQ(descriptions(), QStringList({"", "", ""}));
    EXPECT_EQ(focused(), page->searchEdit);

    page->nameEdit->setFocus();
    typeName("Dee");
    click(RecordToolBar::SaveRecord);
    EXPECT_EQ(people().state(), DataSetState::Browse);
    EXPECT_EQ(storedCount(), 4);
    EXPECT_EQ(focused(), page->searchEdit);
}

// A name of spaces only counts as blank: the save is refused without a message, the set stays in
// Insert, no row is added and the focus moves to the name box from the search box.
TEST_F(ContactsPageCommandsTest, BlankNameStopsTheSaveSilentlyInTheNameBox) {
    addProfiles();
    openPage();
    click(RecordToolBar::NewRecord);
    typeName("   ");
    page->searchEdit->setFocus();
    click(RecordToolBar::SaveRecord);
    EXPECT_EQ(people().state(), DataSetState::Insert);
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(focused(), page->nameEdit);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

// A move refused for a blank name keeps Ann current in Edit and her stored name untouched. The
// focus ends in the search box, not the name box as after a refused save.
TEST_F(ContactsPageCommandsTest, RefusedMoveEndsSilentlyWithTheFocusInTheSearchBox) {
    addProfiles();
    openPage();
    typeName("  ");
    click(RecordToolBar::NextRecord);
    EXPECT_EQ(people().state(), DataSetState::Edit);
    EXPECT_EQ(people().currentIndex(), 0);
    EXPECT_EQ(stored("Ann", "Name"), QVariant("Ann"));
    EXPECT_EQ(focused(), page->searchEdit);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

// For both Save and Next, Ann's row is renamed behind the page after it opened, so the page's copy
// is stale. Each is expected to show the same error, keep the edit with the typed name and leave
// the other writer's row as it was.
TEST_F(ContactsPageCommandsTest, ARefusedSaveOrMoveShowsItsReasonAndKeepsTheEdit) {
    const QString changedMeanwhile = QStringLiteral(
        "The record was changed by another user since it was read. Refresh to see their version "
        "with your changes kept in it, then save again or discard your changes.");
    for (RecordToolBar::Button button : {RecordToolBar::SaveRecord, RecordToolBar::NextRecord}) {
        // Clears the previous pass's rows, since addProfiles adds them again.
        db.exec("DELETE FROM People");
        addProfiles();
        openPage();
        db.exec("UPDATE People SET Name = 'Ann Other' WHERE Name = 'Ann'");
        typeName("Anne");
        fakes.boxes->shown.clear();
        click(button);
        EXPECT_EQ(fakes.boxes->shown, (std::vector<Shown>{{Kind::Error, changedMeanwhile}}))
            << int(button);
        EXPECT_EQ(people().state(), DataSetState::Edit);
        EXPECT_EQ(people().text("Name"), "Anne");
        EXPECT_EQ(stored("Ann Other", "COUNT(*)").toInt(), 1);
        // Closes the page so the next pass's openPage builds a fresh one over the reseeded rows.
        page.reset();
    }
}

// A name another tool stored in Latin-1, or as a blob, is shown as well as it can be and
// can be changed: the save is not mistaken for a clash with another user.
TEST_F(ContactsPageCommandsTest, ANameAnotherToolStoredAsLatin1OrBlobCanBeChanged) {
    // The same bytes are stored once cast to text and once as a blob; in both cases the save must
    // succeed silently and leave a text value.
    for (const char* storedName : {"CAST(X'4DFC6C6C6572' AS TEXT)", "X'4DFC6C6C6572'"}) {
        SCOPED_TRACE(storedName);
        db.exec("DELETE FROM People");
        addContact("Ann");
        // The expression is spliced into the SQL, so SQLite evaluates the cast or blob literal
        // instead of storing the expression as a string.
        db.exec(QString("UPDATE People SET Name = %1").arg(storedName));
        openPage();
        page->nameEdit->setFocus();
        typeName("Miller");
        QTest::mouseClick(page->toolBar->button(RecordToolBar::SaveRecord), Qt::LeftButton);
        EXPECT_TRUE(fakes.boxes->shown.empty());
        EXPECT_EQ(people().state(), DataSetState::Browse);
        // Prefixing typeof makes a blob holding the right bytes fail the comparison.
        EXPECT_EQ(db.scalar("SELECT typeof(Name) || ' ' || Name FROM People").toString(),
                  "text Miller");
        page.reset();
        fakes.boxes->shown.clear();
    }
}

// After "changed by another user", Refresh shows what the other program saved and keeps
// the name the user typed, which the next save stores.
TEST_F(ContactsPageCommandsTest, RefreshAfterARefusedSaveKeepsTheTypedNameOverTheirChange) {
    addProfiles();
    openPage();
    db.exec("UPDATE People SET Name = 'Ann Other', Email = 'ann@other.example' "
            "WHERE Name = 'Ann'");
    page->nameEdit->setFocus();
    typeName("Anne");
    QTest::mouseClick(page->toolBar->button(RecordToolBar::SaveRecord), Qt::LeftButton);
    // Asserted, because the refresh steps only mean something after a refused save.
    ASSERT_EQ(fakes.boxes->shown.size(), 1u);
    fakes.boxes->shown.clear();

    QTest::mouseClick(page->toolBar->button(RecordToolBar::Refresh), Qt::LeftButton);
    EXPECT_TRUE(fakes.boxes->shown.empty());
    EXPECT_EQ(people().state(), DataSetState::Edit);
    EXPECT_EQ(page->nameEdit->text(), "Anne");
    EXPECT_EQ(people().text("Email"), "ann@other.example");
    EXPECT_EQ(stored("Ann Other", "Email"), QVariant("ann@other.example"));

    QTest::mouseClick(page->toolBar->button(RecordToolBar::SaveRecord), Qt::LeftButton);
    EXPECT_TRUE(fakes.boxes->shown.empty());
    EXPECT_EQ(people().state(), DataSetState::Browse);
    EXPECT_EQ(stored("Anne", "Email"), QVariant("ann@other.example"));
}

TEST_F(ContactsPageCommandsTest, ASaveWhileAnotherProgramWritesIsToldInTheUsersWords) {
    addProfiles();
    openPage();
    // A busy timeout of zero makes SQLite return busy at once instead of waiting, so the save
    // fails while the other connection holds the write lock.
    sqlite3_busy_timeout(dm->MainADOConnection.handle(), 0);
    page->nameEdit->setFocus();
    typeName("Anne");
    // BEGIN IMMEDIATE takes the write lock on db's connection; the COMMIT after the click releases
    // it for the second save.
    db.exec("BEGIN IMMEDIATE");
    QTest::mouseClick(page->toolBar->button(RecordToolBar::SaveRecord), Qt::LeftButton);
    db.exec("COMMIT");
    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::Error, "The contact could not be saved: another program "
                                                "is writing the database. Try again."}}));
    EXPECT_EQ(people().state(), DataSetState::Edit);
    EXPECT_EQ(page->nameEdit->text(), "Anne");

    // Once the lock is gone the save goes through: no new message appears and exactly one row is
    // named Anne.
    QTest::mouseClick(page->toolBar->button(RecordToolBar::SaveRecord), Qt::LeftButton);
    EXPECT_EQ(fakes.boxes->shown.size(), 1u);
    EXPECT_EQ(stored("Anne", "COUNT(*)").toInt(), 1);
}

// The name is 140 L's plus the 18 characters of "ößen GmbH & Co. KG", 158 in all. The stored
// Company is expected to be its first 150: the L's and "ößen GmbH " including the trailing space,
// each umlaut counting as one character. The account's street is copied whole.
TEST_F(ContactsPageCommandsTest, PickingAnAccountWithALongNameStoresItCutToTheCompanyField) {
    const QString longName =
        QString(140, QLatin1Char('L')) + QString::fromUtf8("ößen GmbH & Co. KG");
    addAccount(longName, {{"AccountStreet", "Long Street 1"}});
    addContact("Ann");
    openPage();
    // Index 1 is the Business info tab, whose showing fills the company list.
    page->contactPages->setCurrentIndex(1);
    DBComboBox* company = page->companyCombo;
    ASSERT_EQ(company->items(), QStringList({longName}));
    company->setFocus();
    // Down on the focused closed box picks the next entry, here the only one, as a keyboard pick;
    // this is asserted to copy the account's street.
    QTest::keyClick(company, Qt::Key_Down);
    ASSERT_EQ(people().text("BAStreet"), "Long Street 1");

    click(RecordToolBar::SaveRecord);
    EXPECT_TRUE(fakes.boxes->shown.empty());
    EXPECT_EQ(people().state(), DataSetState::Browse);
    EXPECT_EQ(stored("Ann", "Company"), QVariant(longName.left(150)));
    EXPECT_EQ(stored("Ann", "BAStreet"), QVariant("Long Street 1"));
}

TEST_F(ContactsPageCommandsTest, RefreshRereadsAndDescribes) {
    addProfiles();
    openPage();
    // Planted text that only a redescribe can remove.
    page->prospectingDescription->setPlainText("stale");
    click(RecordToolBar::Refresh);
    EXPECT_EQ(descriptions(), QStringList({kSeminar, kAssessment, kEarlyAdopter}));
}

// dm->contactNameBox() gives the data module a view of the page's name box. Its text follows
// typing, and its focus call moves focus into the name box. After the page closes, its text
// accessor tests false.
TEST_F(ContactsPageCommandsTest, TheDataRulesCheckTheNameBox) {
    addProfiles();
    openPage();
    typeName("Ann B.");
    EXPECT_EQ(dm->contactNameBox().text(), "Ann B.");
    page->searchEdit->setFocus();
    dm->contactNameBox().focus();
    EXPECT_EQ(focused(), page->nameEdit);
    page.reset();
    EXPECT_FALSE(dm->contactNameBox().text) << "a closed page leaves no box behind";
}

// Both commands save the contact first (a refused save is not reported), and on an empty
// set show their own message instead of the window.
TEST_F(ContactsPageCommandsTest, PersonalityAndReportSaveFirstAndNeedAContact) {
    // Each page command pairs with the error message it is expected to show on an empty set.
    const struct {
        RecordToolBar::Button button;
        const char* emptyMessage;
    } commands[] = {{RecordToolBar::PageCommand1, "Contacts database is empty."},
                    {RecordToolBar::PageCommand2, "No record selected."}};
    addContact("Ann");
    openPage();
    for (const auto& command : commands) {
        SCOPED_TRACE(command.emptyMessage);
        // Counters and nameSeen are captured by reference; each window reads the stored name from
        // db, so the window can only see the typed name if the save came first.
        int personality = 0, report = 0;
        QString nameSeen;
        PageWindows windows;
        windows.personality = [&] {
            ++personality;
            nameSeen = db.scalar("SELECT Name FROM People").toString();
        };
        windows.contactReport = [&] {
            ++report;
            nameSeen = db.scalar("SELECT Name FROM People").toString();
        };
        page->setPageWindows(windows);
        // The previous pass's cancel may leave another position; this returns to Ann.
        people().first();
        page->nameEdit->setFocus();
        // The typed name includes the button number, so the second pass cannot pass on the first
        // pass's save.
        typeName(QStringLiteral("Ann %1").arg(int(command.button)));
        click(command.button);
        const bool isPersonality = command.button == RecordToolBar::PageCommand1;
        EXPECT_EQ(personality, isPersonality ? 1 : 0);
        EXPECT_EQ(report, isPersonality ? 0 : 1);
        EXPECT_EQ(nameSeen, QStringLiteral("Ann %1").arg(int(command.button)));
        EXPECT_EQ(people().state(), DataSetState::Browse);
        EXPECT_TRUE(fakes.boxes->shown.empty());

        // A blank name cannot be saved: the window still opens on the stored contact.
        typeName(QStringLiteral(" "));
        click(command.button);
        // The counters restart each pass, so a total of 2 means the window opened for both the
        // saved and the blank name.
        EXPECT_EQ(personality + report, 2);
        EXPECT_TRUE(fakes.boxes->shown.empty());
        // Drops the blank edit so the next pass starts from Browse.
        people().cancel();
    }
}

// With no contacts, each command shows its own error and no window opens.
TEST_F(ContactsPageCommandsTest, PersonalityAndReportOnNoContactSayWhy) {
    const struct {
        RecordToolBar::Button button;
        const char* message;
    } commands[] = {{RecordToolBar::PageCommand1, "Contacts database is empty."},
                    {RecordToolBar::PageCommand2, "No record selected."}};
    openPage();
    int opened = 0;
    PageWindows windows;
    // Both slots share one counter, so any opening is caught.
    windows.personality = windows.contactReport = [&] { ++opened; };
    page->setPageWindows(windows);
    for (const auto& command : commands) {
        fakes.boxes->shown.clear();
        click(command.button);
        EXPECT_EQ(fakes.boxes->shown, (std::vector<Shown>{{Kind::Error, command.message}}));
    }
    EXPECT_EQ(opened, 0);
}

// An exception thrown by a window is expected to be shown as an error with its own text and
// nothing else.
TEST_F(ContactsPageCommandsTest, AFailingWindowIsReportedWithItsText) {
    addContact("Ann");
    openPage();
    PageWindows windows;
    windows.contactReport = [] { throw DataError("The printer is out of paper."); };
    page->setPageWindows(windows);
    click(RecordToolBar::PageCommand2);
    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::Error, "The printer is out of paper."}}));
}
} // namespace
} // namespace px
