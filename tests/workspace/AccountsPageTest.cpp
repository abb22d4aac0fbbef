/*
 * Tests the accounts page widget on a fixture workspace. It covers how each edit, combo box and
 * radio group binds to the accounts data source, the captions, the toolbar commands, search as you
 * type, the go-to-URL button and the related files grid. Fakes from WorkspaceFixture replace
 * message boxes, the open dialog and the desktop shell: they record what was shown or opened and
 * give scripted answers. FakePicker replaces the date picker. openPage adds accounts before the
 * workspace opens, so the page's data sets read them.
 */
#include "workspace/AccountsPage.h"

#include "WorkspaceFixture.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "controls/DBRadioGroup.h"
#include "controls/DatePicker.h"
#include "data/DataError.h"
#include "data/DateTimes.h"
#include "data/ValueLists.h"
#include "workspace/TaxWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace px {
namespace {

using Kind = FakeMessageBoxes::Kind;
using Shown = FakeMessageBoxes::Shown;

// Date picker that returns a scripted result. It counts calls so a test can tell the picker was
// consulted even when it gave nothing back.
class FakePicker : public DatePicker {
public:
    std::optional<QDate> answer;
    int asked = 0;
    // std::nullopt here plays the user cancelling the picker.
    std::optional<QDate> pickDate() override {
        ++asked;
        return answer;
    }
};

class AccountsPageTest : public WorkspaceFixture {
protected:
    std::unique_ptr<AccountsPage> page;

    // Order matters. Accounts go straight into the database, then the workspace opens and its data
    // sets read them. Only then is the page built on that data and shown, which the layout and
    // focus checks need.
    void openPage(const QStringList& accounts = {}) {
        addAccounts(accounts);
        open();
        page = std::make_unique<AccountsPage>(*data);
        page->show();
    }
    DataSet& accounts() { return *data->AccountsTable; }
    DataSet& files() { return *data->RelatedFilesTable; }
    // Clicks the real toolbar button so the page's own handler runs, as for a user.
    void click(RecordToolBar::Button which) { page->toolBar->button(which)->click(); }
    // Finds a child by object name. A missing widget fails the test but still returns null, so
    // callers that go on to use it need an ASSERT.
    template <class T> T* find(const char* name) {
        T* widget = page->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Gathers label texts, group box titles and button texts, so a caption is found whatever kind
    // of widget carries it.
    QStringList captions() {
        QStringList all;
        for (auto* label : page->findChildren<QLabel*>())
            all << label->text();
        for (auto* box : page->findChildren<QGroupBox*>())
            all << box->title();
        for (auto* button : page->findChildren<QPushButton*>())
            all << button->text();
        return all;
    }
};

TEST_F(AccountsPageTest, EveryBoxIsBoundToItsAccountField) {
    openPage();
    // Each box's object name, its field, and whether it forces upper case; only state and postal
    // code do.
    const struct {
        const char* name;
        const char* field;
        bool upper;
    } boxes[] = {
        {"AccountNameEdit", "AccountName", false},
        {"AccountManagerEdit", "AccountManager", false},
        {"AccountStreetEdit", "AccountStreet", false},
        {"AccountCityEdit", "AccountCity", false},
        {"AccountStateEdit", "AccountState", true},
        {"AccountPostalCodeEdit", "AccountPostalCode", true},
        {"AccountCountryEdit", "AccountCountry", false},
        {"AccountPostOfficeBoxEdit", "AccountPostOfficeBox", false},
        {"AccountMainTelEdit", "AccountMainTel", false},
        {"AccountTel1Edit", "AccountTel1", false},
        {"AccountTel2Edit", "AccountTel2", false},
        {"AccountFax1Edit", "AccountFax1", false},
        {"AccountFax2Edit", "AccountFax2", false},
        {"AccountWebPageEdit", "AccountWebPage", false},
        {"CommentsEdit", "Comments", false},
    };
    for (const auto& b : boxes) {
        auto* edit = find<DBEdit>(b.name);
        // Stops before link() is called on a null widget.
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->link().dataSource(), data->AccountsDS) << b.name;
        EXPECT_EQ(edit->link().dataField(), QLatin1String(b.field)) << b.name;
        EXPECT_EQ(edit->upperCase(), b.upper) << b.name;
    }

    auto* size = find<DBComboBox>("AccountSizeBox");
    auto* industry = find<DBComboBox>("AccountIndustryBox");
    EXPECT_EQ(size->link().dataField(), "AccountSize");
    EXPECT_EQ(size->items(),
              QStringList({"Small", "Small-medium", "Medium", "Medium-large", "Large", "Huge"}));
    EXPECT_EQ(industry->link().dataField(), "AccountIndustry");
    // Only the count and the two ends of the industry list are pinned down, so a change in the
    // middle still passes.
    EXPECT_EQ(industry->items().size(), 24);
    EXPECT_EQ(industry->items().first(), "Advertising and Marketing");
    EXPECT_EQ(industry->items().last(), "Travel and Tourism");
    // Neither combo takes typed text; only the listed values can be chosen.
    EXPECT_FALSE(size->isEditable());
    EXPECT_FALSE(industry->isEditable());

    auto* importance = find<DBRadioGroup>("ImportanceGroup");
    EXPECT_EQ(importance->title(), "Importance");
    EXPECT_EQ(importance->link().dataField(), "Importance");
    // Button labels follow lists::importance() in order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(importance->button(i)->text(), lists::importance()[i]);
    // Three columns: the buttons stand side by side.
    EXPECT_EQ(importance->button(0)->y(), importance->button(2)->y());
    EXPECT_LT(importance->button(0)->x(), importance->button(1)->x());
}

TEST_F(AccountsPageTest, ShowsTheCaptionsOfTheAccount) {
    openPage();
    const QStringList all = captions();
    // The test checks that each caption is present, not that the list is exact, so other captions
    // on the page do not fail it.
    for (const char* text : {"Account name (required)",
                             "Size",
                             "Industry",
                             "Salesperson (account manager)",
                             "Headquarters address",
                             "Street",
                             "City",
                             "State/Province",
                             "Postal/ZIP",
                             "Country",
                             "P.O. box",
                             "Telephone(s), fax(es), and URL",
                             "Main tel",
                             "Tel 1",
                             "Tel 2",
                             "Fax 1",
                             "Fax 2",
                             "Web site",
                             "Go to URL",
                             "Comments",
                             "Related files",
                             "Search by name",
                             "Database Usage"})
        EXPECT_TRUE(all.contains(QLatin1String(text))) << text;
}

TEST_F(AccountsPageTest, ReportAndDatabaseUsageWaitForTheirWindows) {
    openPage();
    // Tax information works at once. The report and database usage buttons stay disabled until a
    // callback is set.
    EXPECT_TRUE(page->toolBar->button(RecordToolBar::PageCommand1)->isEnabled());
    EXPECT_EQ(page->toolBar->button(RecordToolBar::PageCommand1)->toolTip(), "Tax information");
    EXPECT_EQ(page->toolBar->button(RecordToolBar::PageCommand2)->toolTip(), "Report");
    EXPECT_FALSE(page->toolBar->button(RecordToolBar::PageCommand2)->isEnabled());
    EXPECT_FALSE(page->databaseUsageButton->isEnabled());
    // Even a callback that does nothing enables the report button.
    page->setAccountReport([] {});
    EXPECT_TRUE(page->toolBar->button(RecordToolBar::PageCommand2)->isEnabled());
}

TEST_F(AccountsPageTest, DatabaseUsageShowsItsWindowWhenGiven) {
    openPage({"Acme"});
    int shown = 0;
    page->setDatabaseUsage([&] { ++shown; });
    ASSERT_TRUE(page->databaseUsageButton->isEnabled());
    QTest::mouseClick(page->databaseUsageButton, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
    // An empty function turns the button off again.
    page->setDatabaseUsage({});
    EXPECT_FALSE(page->databaseUsageButton->isEnabled());
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(AccountsPageTest, ReportSavesTheAccountAndShowsItsReport) {
    openPage({"Acme"});
    QString stored;
    // The callback reads the database, so it sees the new name only if the page posted the pending
    // edit before calling it.
    page->setAccountReport(
        [&] { stored = db.scalar("SELECT AccountName FROM Accounts").toString(); });
    // Leaves the record in edit with " Inc" appended and not yet stored.
    typeAtEnd(page->accountNameEdit, " Inc");
    click(RecordToolBar::PageCommand2);
    EXPECT_EQ(stored, "Acme Inc");
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(AccountsPageTest, ReportOnAnEmptyTableSaysSo) {
    openPage();
    int shown = 0;
    page->setAccountReport([&] { ++shown; });
    click(RecordToolBar::PageCommand2);
    // On an empty table the callback is never called; an error box is shown instead.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::Error, "Accounts database is empty."}}));
}

TEST_F(AccountsPageTest, RelatedFilesGridColumns) {
    openPage();
    const auto& columns = page->filesGrid->columns();
    ASSERT_EQ(columns.size(), 4);
    const struct {
        const char* field;
        const char* title;
        bool byButton;
    } expected[] = {{"Date", "Date", true},
                    {"FilePath", "File path", true},
                    {"OPENFILE", "Open", true},
                    {"FileDescription", "Description", false}};
    // The first three columns are read-only and change only through their edit button, which calls
    // pickFileCell; the description is typed in place.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(columns[i].field, expected[i].field);
        EXPECT_EQ(columns[i].title, expected[i].title);
        EXPECT_EQ(columns[i].readOnly, expected[i].byButton) << expected[i].field;
        EXPECT_EQ(columns[i].editButton, expected[i].byButton) << expected[i].field;
    }
    EXPECT_EQ(page->filesGrid->dataSet(), data->RelatedFilesTable.get());
}

// One delete scenario: accounts to start with, the button, the scripted answers, the boxes
// expected in order, and the count that must remain.
struct DeleteCase {
    const char* name;
    int accounts;
    RecordToolBar::Button button;
    // The fake boxes take answers from the front, one per question.
    std::deque<bool> answers;
    std::vector<Shown> boxes;
    int left;
};

class AccountsDeleteTest : public AccountsPageTest,
                           public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(AccountsDeleteTest, AsksAndDeletes) {
    const DeleteCase& c = GetParam();
    QStringList names;
    for (int i = 0; i < c.accounts; ++i)
        names << QStringLiteral("Account %1").arg(i);
    openPage(names);
    fakes.boxes->answers = c.answers;
    click(c.button);
    EXPECT_EQ(fakes.boxes->shown, c.boxes);
    // The table and the open data set must agree on what is left.
    EXPECT_EQ(stored("Accounts"), c.left);
    EXPECT_EQ(accounts().recordCount(), c.left);
}

const Shown kAskOne{Kind::YesNo, "This will delete the current record. Proceed?"};
const Shown kAskAll{Kind::NoYesToAll, "This will delete ALL records in your database. Proceed?"};

// A No keeps every row, and a Yes to one removes only the current record. Delete on an empty table
// only informs. Delete-all asks with No/Yes-to-All even when there is nothing to delete.
INSTANTIATE_TEST_SUITE_P(
    Toolbar, AccountsDeleteTest,
    ::testing::Values(
        DeleteCase{"OneNo", 3, RecordToolBar::DeleteRecord, {false}, {kAskOne}, 3},
        DeleteCase{"OneYes", 3, RecordToolBar::DeleteRecord, {true}, {kAskOne}, 2},
        DeleteCase{"OneOnEmpty",
                   0,
                   RecordToolBar::DeleteRecord,
                   {true},
                   {{Kind::Information, "The database is empty."}},
                   0},
        DeleteCase{"AllNo", 5, RecordToolBar::DeleteAllRecords, {false}, {kAskAll}, 5},
        DeleteCase{"AllYesToAll", 5, RecordToolBar::DeleteAllRecords, {true}, {kAskAll}, 0},
        DeleteCase{
            "AllOnEmptyStillAsks", 0, RecordToolBar::DeleteAllRecords, {true}, {kAskAll}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountsPageTest, DeleteErrorIsShownWithItsOwnText) {
    openPage({"Acme", "Borealis"});
    // The delete fails after the user has said yes. The first box is the confirmation and the
    // second carries the error's own text, and both rows stay.
    accounts().BeforeDelete = [](DataSet&) { throw DataError("The record is locked."); };
    fakes.boxes->answers = {true};
    click(RecordToolBar::DeleteRecord);
    ASSERT_EQ(fakes.boxes->shown.size(), 2u);
    EXPECT_EQ(fakes.boxes->shown[1], (Shown{Kind::Error, "The record is locked."}));
    EXPECT_EQ(stored("Accounts"), 2);
}

TEST_F(AccountsPageTest, BlankNameIsRefusedSilentlyWithTheFocusInTheNameBox) {
    openPage({"Acme"});
    click(RecordToolBar::NewRecord);
    ASSERT_EQ(accounts().state(), DataSetState::Insert);
    page->accountNameEdit->setFocus();
    // Three spaces and no letters. With a city typed too, the record is not empty yet has no name.
    QTest::keyClicks(page->accountNameEdit, "   ");
    QTest::keyClicks(find<DBEdit>("AccountCityEdit"), "Oslo");
    // Focus moves away so the test can see the page bring it back.
    page->searchEdit->setFocus();
    ASSERT_NE(page->focusWidget(), page->accountNameEdit);

    // Each of these buttons would post the record. Each is refused without a box; the record stays
    // in insert and focus returns to the name box.
    for (auto button : {RecordToolBar::SaveRecord, RecordToolBar::FirstRecord,
                        RecordToolBar::NextRecord, RecordToolBar::LastRecord}) {
        page->searchEdit->setFocus();
        click(button);
        EXPECT_TRUE(fakes.boxes->shown.empty()) << button;
        EXPECT_EQ(accounts().state(), DataSetState::Insert) << button;
        EXPECT_EQ(page->focusWidget(), page->accountNameEdit) << button;
    }
    // Still only the one account from openPage.
    EXPECT_EQ(stored("Accounts"), 1);
}

TEST_F(AccountsPageTest, SaveDiscardAndMoves) {
    openPage({"Acme", "Borealis", "Cygnus"});
    typeAtEnd(page->accountNameEdit, " Ltd");
    // Discarding cancels the edit and brings back the stored name.
    click(RecordToolBar::DiscardChanges);
    EXPECT_EQ(accounts().text("AccountName"), "Acme");
    EXPECT_EQ(accounts().state(), DataSetState::Browse);

    typeAtEnd(page->accountNameEdit, " Ltd");
    click(RecordToolBar::SaveRecord);
    EXPECT_EQ(db.scalar("SELECT AccountName FROM Accounts WHERE AccountID = 1").toString(),
              "Acme Ltd");

    // Moves follow AccountID order. The first record shows the saved name, so the post reached the
    // data set.
    click(RecordToolBar::LastRecord);
    EXPECT_EQ(page->accountNameEdit->text(), "Cygnus");
    click(RecordToolBar::PriorRecord);
    EXPECT_EQ(page->accountNameEdit->text(), "Borealis");
    click(RecordToolBar::FirstRecord);
    EXPECT_EQ(page->accountNameEdit->text(), "Acme Ltd");
    click(RecordToolBar::NextRecord);
    EXPECT_EQ(page->accountNameEdit->text(), "Borealis");

    // A row inserted straight into the database shows on the page only after Refresh.
    db.exec("INSERT INTO Accounts (AccountName) VALUES ('Dorado')");
    click(RecordToolBar::Refresh);
    EXPECT_EQ(accounts().recordCount(), 4);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(AccountsPageTest, ARefusedSaveShowsItsReasonAndKeepsTheEdit) {
    const Shown changedMeanwhile{
        Kind::Error, "The record was changed by another user since it was read. Refresh to see "
                     "their version with your changes kept in it, then save again or discard "
                     "your changes."};
    openPage({"Acme", "Borealis"});
    for (auto button : {RecordToolBar::SaveRecord, RecordToolBar::NextRecord,
                        RecordToolBar::LastRecord, RecordToolBar::PageCommand1}) {
        // The row changes in the database after the data set read it, so the next post finds the
        // record changed by someone else. The refresh ending each round reads the new version, and
        // this update makes it stale again.
        db.exec("UPDATE Accounts SET AccountName = AccountName || '+' WHERE AccountID = 1");
        accounts().cancel();
        accounts().first();
        typeAtEnd(page->accountNameEdit, " Ltd");
        fakes.boxes->shown.clear();
        click(button);
        // Save, the moves and tax information all post first. A refused post keeps the record in
        // edit with the typed text, so the user loses nothing.
        EXPECT_EQ(fakes.boxes->shown.front(), changedMeanwhile) << button;
        EXPECT_EQ(accounts().state(), DataSetState::Edit) << button;
        EXPECT_TRUE(accounts().text("AccountName").endsWith(" Ltd")) << button;
        accounts().cancel();
        accounts().refresh();
    }
}

TEST_F(AccountsPageTest, AnAccountNameLongerThanAContactsCompanyIsRefusedWithItsReason) {
    openPage({"Acme"});
    accounts().edit();
    // 151 characters, one over the 150 allowed. The data set takes it in edit, and the refusal
    // comes on save, naming the field and both lengths.
    accounts().setValue("AccountName", QString(151, QLatin1Char('n')));
    click(RecordToolBar::SaveRecord);
    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::Error, "The text for field 'AccountName' is too long: 151 "
                                                "characters, at most 150 are allowed."}}));
    EXPECT_EQ(accounts().state(), DataSetState::Edit);
    EXPECT_EQ(db.scalar("SELECT AccountName FROM Accounts").toString(), "Acme");
}

TEST_F(AccountsPageTest, SearchFollowsEachLetterInAnyCase) {
    openPage({"Beta", "Smart", "SMITHERS", "smiley"});
    // Start on the last record so a match must move the cursor.
    accounts().last();
    // Each step adds one letter to the search text. The current record becomes the first in table
    // order whose name starts with that text, ignoring case, so "smi" finds SMITHERS before
    // smiley. Once nothing matches ("smilx"), the cursor stays where it was.
    const struct {
        const char* typed;
        const char* current;
    } steps[] = {
        {"s", "Smart"}, {"m", "Smart"}, {"i", "SMITHERS"}, {"L", "smiley"}, {"x", "smiley"}};
    for (const auto& step : steps) {
        QTest::keyClicks(page->searchEdit, step.typed);
        EXPECT_EQ(accounts().text("AccountName"), step.current)
            << page->searchEdit->text().toStdString();
    }
    // Clearing the search text goes back to the first record.
    page->searchEdit->clear();
    EXPECT_EQ(accounts().text("AccountName"), "Beta");
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(AccountsPageTest, SearchRereadsTheAccounts) {
    openPage({"Beta"});
    // The row is added after the page opened. Typing one letter re-reads the table, so both
    // records are present and the match is still the first.
    db.exec("INSERT INTO Accounts (AccountName) VALUES ('Gamma')");
    QTest::keyClicks(page->searchEdit, "b");
    EXPECT_EQ(accounts().recordCount(), 2);
    EXPECT_EQ(accounts().text("AccountName"), "Beta");
}

TEST_F(AccountsPageTest, ShowingThePageFocusesTheSearchBox) {
    openPage({"Beta"});
    page->accountNameEdit->setFocus();
    // Showing the page again takes focus from the name box to the search box.
    page->showAccountsPage();
    EXPECT_EQ(page->focusWidget(), page->searchEdit);
}

TEST_F(AccountsPageTest, TaxInformationOnAnEmptyTableSaysSoAndOpensNothing) {
    openPage();
    TaxWindow tax(*data);
    page->setTaxWindow(&tax);
    // duringModal returns the widget run modally during the call, or null when none was; here none
    // opens.
    QWidget* modal = duringModal([&] { click(RecordToolBar::PageCommand1); });
    EXPECT_EQ(modal, nullptr);
    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::Error, "Accounts database is empty."}}));
}

TEST_F(AccountsPageTest, TaxInformationSavesTheAccountAndOpensTheTaxWindow) {
    openPage({"Acme"});
    TaxWindow tax(*data);
    page->setTaxWindow(&tax);
    typeAtEnd(page->accountNameEdit, " Inc");
    // The pending edit is posted before the tax window runs modally.
    QWidget* modal = duringModal([&] { click(RecordToolBar::PageCommand1); });
    EXPECT_EQ(modal, &tax);
    EXPECT_EQ(db.scalar("SELECT AccountName FROM Accounts").toString(), "Acme Inc");
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(AccountsPageTest, GoToUrlOpensTheWebSiteBox) {
    openPage({"Acme"});
    QTest::keyClicks(page->webPageEdit, "www.orrindale.com");
    page->goToUrlButton->click();
    ASSERT_EQ(fakes.shell->opened.size(), 1u);
    EXPECT_EQ(fakes.shell->opened[0].what, FakeShell::What::Url);
    EXPECT_EQ(fakes.shell->opened[0].target, "http://www.orrindale.com");

    // Only web addresses leave the box: a local program is not handed to the desktop.
    page->webPageEdit->clear();
    QTest::keyClicks(page->webPageEdit, "file:///usr/bin/xterm");
    page->goToUrlButton->click();
    // Still the one call from before.
    EXPECT_EQ(fakes.shell->opened.size(), 1u);
}

class RelatedFilesTest : public AccountsPageTest {
protected:
    FakePicker picker;
    // The file row belongs to account 1, the only account. The path may be a real path, empty or
    // NULL, as the open cases need. The page opens after the insert so the files data set reads
    // the row.
    void openWithFile(const QVariant& path) {
        addAccounts({"Acme"});
        db.exec("INSERT INTO RelatedFiles (AccountID, FileDescription, FilePath) VALUES (1, "
                "'Offer', ?)",
                {path});
        openPage();
        // Set after openPage, because the page does not exist before it.
        page->setDatePicker(&picker);
    }
    QVariant storedFile(const char* field) {
        return db.scalar(QStringLiteral("SELECT %1 FROM RelatedFiles").arg(QLatin1String(field)));
    }
    // Grid column indices, as checked in RelatedFilesGridColumns.
    static constexpr int kDate = 0, kPath = 1, kOpen = 2;
};

TEST_F(RelatedFilesTest, DatePutsThePickedDateIntoTheUnsavedRow) {
    openWithFile("/docs/offer.pdf");
    picker.answer = std::nullopt;
    // Cancelling the picker leaves the row in browse, untouched.
    page->pickFileCell(kDate);
    EXPECT_EQ(files().state(), DataSetState::Browse);

    picker.answer = QDate(2024, 5, 3);
    page->pickFileCell(kDate);
    EXPECT_EQ(picker.asked, 2);
    // A picked date only edits the row; nothing is stored until the navigator posts.
    EXPECT_EQ(files().state(), DataSetState::Edit);
    EXPECT_EQ(files().dateTime("Date").date(), QDate(2024, 5, 3));
    EXPECT_TRUE(storedFile("Date").isNull());

    page->filesNavigator->click(DBNavigator::Post);
    // The stored value is the day count from toDays, compared as a double.
    EXPECT_DOUBLE_EQ(storedFile("Date").toDouble(), toDays(QDate(2024, 5, 3)));
}

TEST_F(RelatedFilesTest, ChosenFileFillsPathAndOpenCellUntilPosted) {
    openWithFile(QVariant());
    // The first dialog is cancelled; the second returns a path.
    fakes.dialogs->openResults = {std::nullopt, QStringLiteral("/home/me/Quote 7.odt")};
    page->pickFileCell(kPath);
    EXPECT_EQ(files().state(), DataSetState::Browse);

    page->pickFileCell(kPath);
    ASSERT_EQ(fakes.dialogs->openRequests.size(), 2u);
    EXPECT_EQ(fakes.dialogs->openRequests[1].filter, "All files (*)");
    EXPECT_EQ(files().state(), DataSetState::Edit);
    EXPECT_EQ(files().text("FilePath"), "/home/me/Quote 7.odt");
    // Choosing a file also fills the OPENFILE cell, which is stored with the row.
    EXPECT_EQ(files().text("OPENFILE"), "OPEN FILE");
    EXPECT_TRUE(storedFile("FilePath").isNull());

    page->filesNavigator->click(DBNavigator::Post);
    EXPECT_EQ(storedFile("FilePath").toString(), "/home/me/Quote 7.odt");
    EXPECT_EQ(storedFile("OPENFILE").toString(), "OPEN FILE");
}

TEST_F(RelatedFilesTest, NewRowOfTheAccountThroughTheFileButton) {
    openPage({"Acme"});
    fakes.dialogs->openResults = {QStringLiteral("/tmp/a.txt")};
    // The account has no file row yet, so choosing a file inserts one. Posting links it to the
    // current account.
    page->pickFileCell(kPath);
    EXPECT_EQ(files().state(), DataSetState::Insert);
    page->filesNavigator->click(DBNavigator::Post);
    EXPECT_EQ(db.scalar("SELECT AccountID FROM RelatedFiles").toInt(), 1);
}

// Whether the shell refuses, whether the path reaches it at all, and whether the not-found error
// appears.
struct OpenCase {
    const char* name;
    QVariant path;
    bool shellFails;
    bool reachesShell;
    bool message;
};

class RelatedFileOpenTest : public RelatedFilesTest,
                            public ::testing::WithParamInterface<OpenCase> {};

TEST_P(RelatedFileOpenTest, HandsTheFileToTheDesktop) {
    const OpenCase& c = GetParam();
    openWithFile(c.path);
    fakes.shell->fail = c.shellFails;
    page->pickFileCell(kOpen);
    std::vector<FakeShell::Call> opened;
    if (c.reachesShell)
        opened.push_back({FakeShell::What::File, c.path.toString(), {}});
    EXPECT_EQ(fakes.shell->opened, opened);
    std::vector<Shown> boxes;
    if (c.message)
        boxes.push_back({Kind::Error, "File not found. Please check the file path."});
    EXPECT_EQ(fakes.boxes->shown, boxes);
    // Opening a file never puts the row into edit.
    EXPECT_EQ(files().state(), DataSetState::Browse);
}

// Found and moved-away paths both reach the shell, and a refusal shows the error. An empty or NULL
// path never reaches the shell and shows the same error.
INSTANTIATE_TEST_SUITE_P(
    Grid, RelatedFileOpenTest,
    ::testing::Values(OpenCase{"Found", QStringLiteral("/docs/offer.pdf"), false, true, false},
                      OpenCase{"MovedAway", QStringLiteral("/docs/gone.pdf"), true, true, true},
                      OpenCase{"EmptyPath", QStringLiteral(""), false, false, true},
                      OpenCase{"NoPath", QVariant(), false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace px
