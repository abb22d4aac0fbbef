/*
 * Tests the table-backed data set against a scratch database. It covers master-detail filtering
 * through a DataSource, snapshots and refresh, locate with partial and case-insensitive keys,
 * saving and refused saves, event order, typed field access, and closing along with the
 * connection. The fixture opens one Connection on a TestDatabase in SetUp, with fake platform
 * services in place. Each test seeds rows with db.exec or addPerson, builds DataSets on that
 * connection with table(), then opens, moves, edits and posts. It checks both what the data set
 * shows and what the file holds, and always opens a master before its detail.
 */
#include "data/DataSet.h"

#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DateTimes.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"

#include <functional>
#include <gtest/gtest.h>

namespace px {
namespace {

// Members are built in declaration order, so the fake platform exists before the database, and the
// database before the connection.
class DataSetTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    Connection connection;

    // Every data set made by table() shares this one connection, so a post through one data set
    // reaches the same file the others read.
    void SetUp() override { openConnection(connection, db); }
    // Returns an unopened data set; a caller sets its master and order before open().
    std::unique_ptr<DataSet> table(const char* name, const char* tableName) {
        auto ds = std::make_unique<DataSet>(name, connection, tableName);
        return ds;
    }
    // Writes straight to the file with bound parameters, past every data set, so open data sets
    // see the row only after open or refresh. Company 1 is the first company row, which the tests
    // rely on.
    void addPerson(const QString& name, int companyId = 1) {
        db.exec("INSERT INTO People (CompanyID, Name) VALUES (?, ?)", {companyId, name});
    }
};

// Company 1 has Ann and Cid and company 2 has Bob. Moving the master refilters the detail, and
// Dee, posted while company 2 is current, takes CompanyID 2 without it being set.
TEST_F(DataSetTest, DetailFollowsItsMasterAndInsertsTakeTheLink) {
    db.exec("INSERT INTO Companies (Name) VALUES ('Second')");
    addPerson("Ann", 1);
    addPerson("Bob", 2);
    addPerson("Cid", 1);
    auto companies = table("CompaniesTable", "Companies");
    DataSource source("CompaniesDataSource", companies.get());
    auto people = table("PeopleCompanyDet", "People");
    // The detail shows only the rows whose CompanyID equals the CompanyID of the master's current
    // row.
    people->setMaster(&source, "CompanyID", "CompanyID");
    people->setOrder("CompanyID");
    companies->open();
    people->open();

    EXPECT_EQ(people->recordCount(), 2);
    EXPECT_EQ(people->text("Name"), "Ann");
    people->next();
    EXPECT_EQ(people->text("Name"), "Cid");

    // Moving the master refilters the detail without a reopen, so the count drops from 2 to 1.
    companies->next();
    EXPECT_EQ(people->recordCount(), 1);
    EXPECT_EQ(people->text("Name"), "Bob");

    people->insert();
    people->setValue("Name", "Dee");
    people->post();
    // CompanyID was never set on this row; post filled it from the master's link field.
    EXPECT_EQ(people->integer("CompanyID"), 2);
    EXPECT_EQ(people->recordCount(), 2);

    companies->first();
    EXPECT_EQ(people->recordCount(), 2);
    EXPECT_EQ(people->text("Name"), "Ann");
}

// CompanyID is stored as integers, as the texts '1' and '2', and as NULL. Integer and text forms
// both match the master's key, and Dee with NULL matches no company.
TEST_F(DataSetTest, DetailShowsLinksStoredAsNumbersOrTextsInTheTablesOrder) {
    db.exec("INSERT INTO Companies (Name) VALUES ('Second')");
    addPerson("Ann", 1);
    db.exec("INSERT INTO People (CompanyID, Name) VALUES ('1', 'Bob')");
    addPerson("Cid", 2);
    db.exec("INSERT INTO People (CompanyID, Name) VALUES (NULL, 'Dee')");
    addPerson("Eve", 1);
    db.exec("INSERT INTO People (CompanyID, Name) VALUES ('2', 'Fay')");
    auto companies = table("CompaniesTable", "Companies");
    DataSource source("CompaniesDataSource", companies.get());
    auto people = table("PeopleCompanyDet", "People");
    people->setMaster(&source, "CompanyID", "CompanyID");
    people->setOrder("CompanyID");
    companies->open();
    people->open();
    // Reads Name by index, so collecting the names does not move the current row.
    const auto names = [&people] {
        QStringList shown;
        for (int i = 0; i < people->recordCount(); ++i)
            shown << people->displayTextAt(i, "Name");
        return shown;
    };
    EXPECT_EQ(names(), QStringList({"Ann", "Bob", "Eve"}));
    companies->next();
    EXPECT_EQ(names(), QStringList({"Cid", "Fay"}));
    companies->first();
    EXPECT_EQ(names(), QStringList({"Ann", "Bob", "Eve"}));
}

// The current detail row Ann is moved to company 2 and then Dee is inserted under company 1.
// Afterwards company 1 shows Bob and Dee, and company 2 shows Ann and Cid.
TEST_F(DataSetTest, ARowSavedUnderAnotherMasterIsShownThere) {
    db.exec("INSERT INTO Companies (Name) VALUES ('Second')");
    addPerson("Ann", 1);
    addPerson("Bob", 1);
    addPerson("Cid", 2);
    auto companies = table("CompaniesTable", "Companies");
    DataSource source("CompaniesDataSource", companies.get());
    auto people = table("PeopleCompanyDet", "People");
    people->setMaster(&source, "CompanyID", "CompanyID");
    people->setOrder("CompanyID");
    companies->open();
    people->open();
    // The master moves away and back, which leaves the detail on company 1 with Ann current.
    companies->next();
    companies->first();
    ASSERT_EQ(people->recordCount(), 2);

    people->edit();
    people->setValue("CompanyID", 2);
    people->post();
    people->insert();
    people->setValue("Name", "Dee");
    people->post();
    EXPECT_EQ(people->recordCount(), 2); // Bob and Dee

    companies->next();
    ASSERT_EQ(people->recordCount(), 2);
    EXPECT_EQ(people->displayTextAt(0, "Name"), "Ann");
    EXPECT_EQ(people->displayTextAt(1, "Name"), "Cid");
    companies->first();
    ASSERT_EQ(people->recordCount(), 2);
    EXPECT_EQ(people->displayTextAt(0, "Name"), "Bob");
    EXPECT_EQ(people->displayTextAt(1, "Name"), "Dee");
}

// Data sets a and b read the same table. The edit and insert posted through a reach the file, but
// b keeps the row and count it read at open until refresh.
TEST_F(DataSetTest, EachDataSetSeesItsSnapshotUntilRefreshed) {
    addPerson("Ann");
    auto a = table("A", "People");
    auto b = table("B", "People");
    a->open();
    b->open();
    a->edit();
    a->setValue("Name", "Anna");
    a->post();
    a->insert();
    a->setValue("Name", "Eve");
    a->post();

    EXPECT_EQ(a->recordCount(), 2);
    b->first();
    EXPECT_EQ(b->text("Name"), "Ann");
    EXPECT_EQ(b->recordCount(), 1);

    b->refresh();
    EXPECT_EQ(b->text("Name"), "Anna");
    EXPECT_EQ(b->recordCount(), 2);
}

// The rowids a data set shows, in its order.
std::vector<qint64> shownRowids(const DataSet& ds) {
    std::vector<qint64> rowids;
    for (int i = 0; i < ds.recordCount(); ++i)
        rowids.push_back(ds.valueAt(i, "PersonID").toLongLong());
    return rowids;
}

// A table closed and opened again shows what a data set opened afresh shows, whatever
// was written between, here or by another program.
TEST_F(DataSetTest, ATableOpenedAgainShowsItsRowsInOrder) {
    // PersonIDs 1 to 7 get companies 3,1,2,1,3,2,2, so the CompanyID order differs from the rowid
    // order and has ties.
    for (int company : {3, 1, 2, 1, 3, 2, 2})
        db.insert("People", {{"CompanyID", company}, {"Name", "p"}});
    // Each case makes one change while people is closed, either through the second data set or
    // straight into the file.
    const struct {
        const char* change;
        std::function<void(DataSet& other)> write;
    } cases[] = {
        {"nothing", [](DataSet&) {}},
        {"a row added",
         [](DataSet& other) {
             other.insert();
             other.setValue("CompanyID", 2);
             other.post();
         }},
        {"a row moved in the order",
         [](DataSet& other) {
             // PersonID 2 has company 1; giving it company 3 moves it later in the CompanyID
             // order.
             ASSERT_TRUE(other.locate({"PersonID"}, {2}));
             other.edit();
             other.setValue("CompanyID", 3);
             other.post();
         }},
        {"a row changed in place",
         [](DataSet& other) {
             // PersonID 5 already has company 3, so changing only its Name keeps its place.
             ASSERT_TRUE(other.locate({"PersonID"}, {5}));
             other.edit();
             other.setValue("Name", "q");
             other.post();
         }},
        {"a row deleted",
         [](DataSet& other) {
             ASSERT_TRUE(other.locate({"PersonID"}, {1}));
             other.remove();
         }},
        {"rows added and deleted",
         [](DataSet& other) {
             other.insert();
             other.setValue("CompanyID", 1);
             other.post();
             ASSERT_TRUE(other.locate({"PersonID"}, {4}));
             other.remove();
             other.insert();
             // Company 0 sorts ahead of every other row.
             other.setValue("CompanyID", 0);
             other.post();
         }},
        {"another program's row",
         [this](DataSet&) {
             // Written by the test database itself, so no data set on the connection knows of this
             // row.
             db.insert("People", {{"CompanyID", 2}, {"Name", "o"}});
         }},
    };
    DataSet people("People", connection, "People");
    people.setOrder("CompanyID");
    people.open();
    DataSet other("Other", connection, "People");
    other.open();
    // Cases run in sequence on the same file, so each one starts from the rows the previous cases
    // left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        people.close();
        // The refresh lets other locate rows that earlier cases added, moved or deleted.
        other.refresh();
        c.write(other);
        people.open();
        DataSet fresh("Fresh", connection, "People");
        fresh.setOrder("CompanyID");
        fresh.open();
        // A data set opened afresh with the same order is the reference: the reopened one must
        // list the same rowids and stand on row 0.
        EXPECT_EQ(shownRowids(people), shownRowids(fresh));
        EXPECT_EQ(people.currentIndex(), 0);
    }
}

// The UPDATE bypasses the data set, so text() still gives the value read at open until refresh
// reads the file again.
TEST_F(DataSetTest, RefreshSeesWhatAnotherConnectionWrote) {
    addPerson("Ann");
    auto people = table("PeopleTable", "People");
    people->open();
    db.exec("UPDATE People SET Name = 'Changed outside'");
    EXPECT_EQ(people->text("Name"), "Ann");
    people->refresh();
    EXPECT_EQ(people->text("Name"), "Changed outside");
}

// After next() the current row is Bob, and refresh finds that same row again instead of going back
// to the first.
TEST_F(DataSetTest, RefreshKeepsTheCurrentRow) {
    for (const char* n : {"Ann", "Bob", "Cid"})
        addPerson(n);
    auto people = table("PeopleTable", "People");
    people->open();
    people->next();
    people->refresh();
    EXPECT_EQ(people->text("Name"), "Bob");
}

TEST_F(DataSetTest, LocateFindsPartialAndCaseInsensitiveKeys) {
    for (const char* n : {"Ann Lee", "bob Stone", "Bobby Tables"})
        addPerson(n);
    auto people = table("PeopleTable", "People");
    people->open();

    // The options read as {case-insensitive, partial}. For example, 'Bob' with the first option
    // false skips 'bob Stone', and 'bob st' with the second option false finds nothing.
    struct Case {
        const char* key;
        LocateOptions options;
        bool found;
        const char* current;
    };
    // The cases share one current row. A failed locate stays where it was, so after a miss current
    // repeats the last match. '%' and '_' match as plain characters and find nothing.
    const Case cases[] = {
        {"bob", {true, true}, true, "bob Stone"},
        {"BOBBY", {true, true}, true, "Bobby Tables"},
        {"Bob", {false, true}, true, "Bobby Tables"},
        {"bob stone", {true, false}, true, "bob Stone"},
        {"bob st", {true, false}, false, "bob Stone"},
        {"zed", {true, true}, false, "bob Stone"},
        {"ann", {true, true}, true, "Ann Lee"},
        {"'; DROP TABLE People; --", {true, true}, false, "Ann Lee"},
        {"%", {true, true}, false, "Ann Lee"},
        {"_", {true, true}, false, "Ann Lee"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(people->locate({"Name"}, {c.key}, c.options), c.found) << c.key;
        EXPECT_EQ(people->text("Name"), c.current) << c.key;
    }
    // The key made of SQL text was only compared, so the three rows are all still there.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People").toInt(), 3);
}

// The name of the contact a search for the start of a name finds, as the search box
// looks for it at every key, or "-".
QString typedSearch(DataSet& people, const char* text) {
    // Case-insensitive and partial: the key must match the start of the name.
    return people.locate({"Name"}, {QString::fromUtf8(text)}, LocateOptions{true, true})
               ? people.text("Name")
               : QStringLiteral("-");
}

// A search typed key by key reads the names once; what it finds follows every change
// of the rows shown: a contact added, renamed or deleted, or one in edit.
TEST_F(DataSetTest, LocateByTheStartOfANameFollowsTheRowsShown) {
    for (const char* n : {"Bob Stone", "Ann Lee", "bobby Tables"})
        addPerson(n);
    auto people = table("PeopleTable", "People");
    people->open();
    const auto find = [&](const char* text) { return typedSearch(*people, text); };
    // Bob Stone is the first row, so 'b' lands there before bobby Tables.
    EXPECT_EQ(find("b"), "Bob Stone");
    EXPECT_EQ(find("bobb"), "bobby Tables");

    people->insert();
    people->setValue("Name", "Álvaro Bobb");
    people->post();
    // Lower-case 'álv' matches 'Álvaro', so case folding covers the accented letter.
    EXPECT_EQ(find("álv"), "Álvaro Bobb");

    ASSERT_TRUE(people->locate({"Name"}, {"Bob Stone"}, {}));
    people->edit();
    people->setValue("Name", "Zed Bobbitt");
    people->post();
    // 'Zed Bobbitt' contains 'bob' but does not start with it, so only bobby Tables matches.
    EXPECT_EQ(find("bob"), "bobby Tables");
    EXPECT_EQ(find("ZED"), "Zed Bobbitt");

    ASSERT_TRUE(people->locate({"Name"}, {"bobby Tables"}, {}));
    people->remove();
    EXPECT_EQ(find("bob"), "-");
    EXPECT_EQ(find("a"), "Ann Lee");

    // A contact in edit is searched as typed, not as stored.
    people->edit();
    // The new name is only in the edit buffer when the search runs, yet the search finds it.
    people->setValue("Name", "Quinn Lee");
    EXPECT_EQ(find("quinn"), "Quinn Lee");
    // The file holds Quinn Lee afterwards, so the row in edit was saved by the time the search
    // returned.
    EXPECT_EQ(db.scalar("SELECT Name FROM People WHERE Name LIKE 'Q%'").toString(), "Quinn Lee");
}

// Each key typed narrows the search, which goes on from the row the last one found; a
// change of the rows shown, or a key taken back, starts it from the top again.
TEST_F(DataSetTest, ASearchTypedKeyByKeyFindsTheFirstRowEvenAfterAChange) {
    for (const char* n : {"Sam", "Smith", "Zoe"})
        addPerson(n);
    auto people = table("PeopleTable", "People");
    people->open();
    const auto find = [&](const char* text) { return typedSearch(*people, text); };
    // A step may first change the rows, then types its text; found is the name expected, or '-'
    // for no match.
    const struct {
        const char* typed;
        const char* found;
        std::function<void()> before = {};
    } steps[] = {
        {"s", "Sam"},
        {"sm", "Smith"},
        {"smx", "-"},
        {"smxy", "-"},
        {"smxy", "Smxyz",
         [&] {
             // Smxyz arrives while 'smxy' matched nothing, so typing the same text again must now
             // find it.
             people->insert();
             people->setValue("Name", "Smxyz");
             people->post();
         }},
        {"sm", "Smith"},
        // The first contact becomes a match before the row found last.
        {"smi", "Smidt",
         [&] {
             ASSERT_TRUE(people->locate({"Name"}, {"Sam"}, {}));
             people->edit();
             people->setValue("Name", "Smidt");
             people->post();
         }},
        {"smit", "Smith"},
        {"sm", "Smidt"},
        {"SMX", "Smxyz"},
        {"SMXYZ", "Smxyz"},
    };
    // The steps run in order on one data set, since each search continues from where the previous
    // one left off.
    for (const auto& step : steps) {
        if (step.before)
            step.before();
        EXPECT_EQ(find(step.typed), step.found) << step.typed;
    }
}

// A whole number is searched as the digits it shows: a partial key "1" is the start of
// 12 as well, an exact one is not.
TEST_F(DataSetTest, LocateComparesWholeNumbersAsTheirDigits) {
    // Ann holds 12, Bob 1 and Cid -3, in that row order.
    addPerson("Ann", 12);
    addPerson("Bob", 1);
    addPerson("Cid", -3);
    auto people = table("PeopleTable", "People");
    people->open();
    struct Case {
        QVariant company;
        LocateOptions options;
        const char* found;
    };
    // Partial 1 finds Ann, because '12' starts with '1'. Exact 1 finds Bob. Partial '-' finds Cid
    // through the sign of -3. A partial empty key matches the first row.
    const Case cases[] = {
        {1, {false, true}, "Ann"},
        {1, {false, false}, "Bob"},
        {"12", {true, false}, "Ann"},
        {"-", {true, true}, "Cid"},
        {-3, {}, "Cid"},
        {2, {false, true}, "-"},
        {"x", {true, true}, "-"},
        {"", {true, true}, "Ann"},
    };
    for (const Case& c : cases) {
        // Each case starts on the first row, so the match found is the first one in row order.
        people->first();
        // With partial options the empty Name matches every row; with exact options it matches
        // none, and the CompanyID-only locate decides.
        const bool found = people->locate({"CompanyID", "Name"}, {c.company, ""}, c.options) ||
                           people->locate({"CompanyID"}, {c.company}, c.options);
        EXPECT_EQ(found ? people->text("Name") : QStringLiteral("-"), c.found)
            << c.company.toString().toStdString();
    }
}

// Quotes, semicolons, % and _, and non-Latin letters go in through setValue. Each name is then
// counted back with a bound parameter and must appear exactly once.
TEST_F(DataSetTest, ValuesWithQuotesAndSemicolonsAreStoredAsTyped) {
    auto people = table("PeopleTable", "People");
    people->open();
    const QStringList names = {"O'Brien; DROP TABLE People; --", "100% \"_real_\"", "Zoë 李雷"};
    for (const QString& n : names) {
        people->insert();
        people->setValue("Name", n);
        people->post();
    }
    for (const QString& n : names)
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People WHERE Name = ?", {n}).toInt(), 1)
            << n.toStdString();
}

// DayID is null while the row is being inserted. Once post returns, it holds the key the database
// gave, the same one the row's Day reads back.
TEST_F(DataSetTest, AutoIncrementKeyIsKnownAfterTheSave) {
    auto days = table("DaysTable", "CalendarDays");
    days->open();
    days->insert();
    days->setValue("Day", "3/14/2026");
    EXPECT_TRUE(days->isNull("DayID"));
    days->post();
    EXPECT_GT(days->integer("DayID"), 0);
    EXPECT_EQ(db.scalar("SELECT DayID FROM CalendarDays WHERE Day = '3/14/2026'").toLongLong(),
              days->integer("DayID"));
}

// Day is unique in CalendarDays, so a second '3/14/2026' is refused at post with DataError. The
// message is our prefix followed by the engine's text. The row stays in Insert with its typed
// value and nothing is written.
TEST_F(DataSetTest, RefusedSaveOfADuplicateDayLeavesTheRowUnsavedAndCurrent) {
    db.exec("INSERT INTO CalendarDays (Day) VALUES ('3/14/2026')");
    auto days = table("DaysTable", "CalendarDays");
    days->open();
    days->insert();
    days->setValue("Day", "3/14/2026");
    try {
        days->post();
        ADD_FAILURE() << "duplicate day saved";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(),
                  "The day could not be saved: UNIQUE constraint failed: CalendarDays.Day");
    }
    EXPECT_EQ(days->state(), DataSetState::Insert);
    EXPECT_EQ(days->text("Day"), "3/14/2026");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM CalendarDays").toInt(), 1);
    // Cancel drops the refused row, leaving only the stored day.
    days->cancel();
    EXPECT_EQ(days->recordCount(), 1);

    // The data set still shows the stored rows and goes on saving new ones beside them.
    days->insert();
    days->setValue("Day", "3/15/2026");
    days->post();
    EXPECT_EQ(days->recordCount(), 2);
    // The newly saved day shows after the stored one.
    days->first();
    EXPECT_EQ(days->text("Day"), "3/14/2026");
    days->next();
    EXPECT_EQ(days->text("Day"), "3/15/2026");
}

// A move while in Edit posts first, so next() saves Anna. An edit with no change just leaves Edit
// on prior(). An untouched inserted row is dropped on a move, so the count stays at 2.
TEST_F(DataSetTest, ARowInEditIsSavedOnMoveAndAnUnchangedOneJustLeavesEdit) {
    addPerson("Ann");
    addPerson("Bob");
    auto people = table("PeopleTable", "People");
    people->open();
    people->edit();
    people->setValue("Name", "Anna");
    people->next();
    EXPECT_EQ(people->state(), DataSetState::Browse);
    EXPECT_EQ(db.scalar("SELECT Name FROM People WHERE PersonID = 1").toString(), "Anna");

    people->edit();
    people->prior();
    EXPECT_EQ(people->state(), DataSetState::Browse);
    EXPECT_EQ(people->text("Name"), "Anna");

    people->insert();
    people->first(); // an untouched new row is dropped, not saved
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People").toInt(), 2);
}

// Day is set to a date another row holds, so the save inside next() fails. The data set stays in
// Edit on row 0 with the typed value.
TEST_F(DataSetTest, AFailedMoveKeepsTheTypedRow) {
    db.exec("INSERT INTO CalendarDays (Day) VALUES ('1/1/2026')");
    db.exec("INSERT INTO CalendarDays (Day) VALUES ('1/2/2026')");
    auto days = table("DaysTable", "CalendarDays");
    days->open();
    days->edit();
    days->setValue("Day", "1/2/2026");
    EXPECT_THROW(days->next(), DataError);
    EXPECT_EQ(days->state(), DataSetState::Edit);
    EXPECT_EQ(days->currentIndex(), 0);
    EXPECT_EQ(days->text("Day"), "1/2/2026");
}

// edit() on a data set with no rows turns into an insert.
TEST_F(DataSetTest, EditingAnEmptyDataSetStartsANewRow) {
    auto accounts = table("AccountsTable", "Accounts");
    accounts->open();
    accounts->edit();
    EXPECT_EQ(accounts->state(), DataSetState::Insert);
}

// The expected log fixes the order: next() posts then scrolls, then come insert, cancel, delete
// and refresh. No AfterScroll is logged for open, insert, cancel or remove.
TEST_F(DataSetTest, EventsRunInTheOrderOfTheOperation) {
    addPerson("Ann");
    addPerson("Bob");
    auto people = table("PeopleTable", "People");
    QStringList log;
    // record(name) returns a handler that appends name. The handlers hold log by reference, so log
    // must outlive their use.
    auto record = [&log](const char* name) { return [&log, name](DataSet&) { log << name; }; };
    people->BeforeInsert = record("BeforeInsert");
    people->AfterInsert = record("AfterInsert");
    people->AfterEdit = record("AfterEdit");
    people->BeforePost = record("BeforePost");
    people->AfterPost = record("AfterPost");
    people->AfterCancel = record("AfterCancel");
    people->BeforeDelete = record("BeforeDelete");
    people->AfterDelete = record("AfterDelete");
    people->AfterScroll = record("AfterScroll");
    people->AfterRefresh = record("AfterRefresh");
    people->open();

    people->edit();
    people->setValue("Name", "Anna");
    people->next(); // saves first, then moves
    people->insert();
    people->cancel();
    people->remove();
    people->refresh();
    EXPECT_EQ(log, QStringList({"AfterEdit", "BeforePost", "AfterPost", "AfterScroll",
                                "BeforeInsert", "AfterInsert", "AfterCancel", "BeforeDelete",
                                "AfterDelete", "AfterRefresh"}));
}

// A Before handler that throws Abort stops post or remove. Abort reaches the caller, AfterPost
// never runs, the row stays in Edit with its typed value, and the file keeps Ann.
TEST_F(DataSetTest, ABeforeEventStopsTheOperationSilently) {
    addPerson("Ann");
    auto people = table("PeopleTable", "People");
    people->open();
    people->BeforePost = [](DataSet&) { throw Abort(); };
    people->BeforeDelete = [](DataSet&) { throw Abort(); };
    bool afterPost = false;
    people->AfterPost = [&](DataSet&) { afterPost = true; };

    people->edit();
    people->setValue("Name", "Changed");
    EXPECT_THROW(people->post(), Abort);
    EXPECT_FALSE(afterPost);
    EXPECT_EQ(people->state(), DataSetState::Edit);
    EXPECT_EQ(people->text("Name"), "Changed");
    EXPECT_EQ(db.scalar("SELECT Name FROM People").toString(), "Ann");

    people->cancel();
    EXPECT_THROW(people->remove(), Abort);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People").toInt(), 1);
}

// Gender allows at most 10 characters and the text has 19. The refusal comes at post and names the
// field and both lengths; the row stays in Insert and the table stays empty.
TEST_F(DataSetTest, TextLongerThanTheFieldIsRefusedNamingTheField) {
    auto people = table("PeopleTable", "People");
    people->open();
    people->insert();
    people->setValue("Gender", "Not a gender at all");
    try {
        people->post();
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_EQ(
            e.message(),
            "The text for field 'Gender' is too long: 19 characters, at most 10 are allowed.");
    }
    EXPECT_EQ(people->state(), DataSetState::Insert);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People").toInt(), 0);
}

// Time, Reminder and ReminderBefore are read back through typed getters, and the text '15' is
// converted to 15. Time is stored as days plus a fraction of a day: 9:15 is 555 of 1440 minutes,
// added to the day number 46095.
TEST_F(DataSetTest, FieldsReadAndWriteByTypeAndUnknownNamesAreErrors) {
    auto events = table("DayEvents", "CalendarEvents");
    events->open();
    events->insert();
    const QDateTime moment(QDate(2026, 3, 14), QTime(9, 15));
    events->setValue("Time", moment);
    events->setValue("Reminder", true);
    events->setValue("ReminderBefore", "15");
    events->post();
    EXPECT_EQ(events->dateTime("Time"), moment);
    EXPECT_TRUE(events->boolean("Reminder"));
    EXPECT_EQ(events->integer("ReminderBefore"), 15);
    EXPECT_EQ(events->displayText("Reminder"), "True");
    EXPECT_EQ(events->displayText("Time"), "3/14/2026 9:15:00 AM");
    EXPECT_DOUBLE_EQ(db.scalar("SELECT Time FROM CalendarEvents").toDouble(), 46095 + 555.0 / 1440);
    // Reading a field name the table lacks throws DataError.
    EXPECT_THROW(events->value("NoSuchField"), DataError);
    events->edit();
    // 'soon' cannot convert to the integer field, so setValue throws during the edit.
    EXPECT_THROW(events->setValue("ReminderBefore", "soon"), DataError);
}

// Passes over whole tables read numbers where they stand: dates as their stored days,
// whatever a foreign file stored, and the day of those days the same as a full read gives.
TEST_F(DataSetTest, NumbersAndDaysAreReadWithoutMoving) {
    struct Case {
        const char* what;
        QVariant stored; // Birthday as written by SQL
        std::optional<double> number;
        QDate day;
    };
    const double ninePm = 46095 + 21.0 / 24; // 14 March 2026, 9 PM
    // 46095.9999999999 reads as 15 March: dateOfDays and a full read both round it into the next
    // day, so the two agree. A null value gives no number.
    const Case cases[] = {
        {"a date-time", ninePm, ninePm, QDate(2026, 3, 14)},
        {"a whole day stored as an integer", qlonglong(46095), 46095.0, QDate(2026, 3, 14)},
        {"a day before 1900", -400.25, -400.25, QDate(1898, 11, 24)},
        {"a hair before midnight", 46095.9999999999, 46095.9999999999, QDate(2026, 3, 15)},
        {"null", QVariant(), std::nullopt, QDate()},
    };
    for (const Case& c : cases) {
        db.exec("DELETE FROM People");
        // The bound QVariant keeps its own type, so the cases store integers, reals and NULL.
        db.exec("INSERT INTO People (CompanyID, Name, Birthday) VALUES (1, 'Ann', ?)", {c.stored});
        auto people = table("People", "People");
        people->open();
        // fieldHandle resolves the name once. numberAt(row, handle) reads without moving and gives
        // nullopt for a null value or a row past the end.
        const int birthday = people->fieldHandle("Birthday");
        EXPECT_EQ(people->numberAt(0, birthday), c.number) << c.what;
        if (c.number) {
            EXPECT_EQ(dateOfDays(*c.number), c.day) << c.what;
            EXPECT_EQ(dateOfDays(*c.number), people->valueAt(0, "Birthday").toDateTime().date())
                << c.what;
        }
        EXPECT_EQ(people->numberAt(1, birthday), std::nullopt) << c.what << ": past the last row";
    }
}

// Closing the connection makes the data set inactive and empty, emits rowsReset once, and discards
// the unsaved edit. A later post throws DataError naming the data set. After reopening, the data
// set reads Ann, since Changed was never written.
TEST_F(DataSetTest, ClosingTheConnectionClosesItsDataSets) {
    addPerson("Ann");
    auto people = table("PeopleTable", "People");
    people->open();
    people->edit();
    people->setValue("Name", "Changed");
    int resets = 0;
    QObject::connect(people.get(), &DataSet::rowsReset, [&] { ++resets; });

    connection.close();

    EXPECT_FALSE(people->active());
    EXPECT_EQ(people->state(), DataSetState::Inactive);
    EXPECT_EQ(people->recordCount(), 0);
    EXPECT_EQ(resets, 1);
    try {
        people->post();
        ADD_FAILURE() << "a closed data set saved";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "PeopleTable: Cannot perform this operation on a closed dataset");
    }
    // Opened again on the connection opened again, it reads the file as it is.
    openConnection(connection, db);
    people->open();
    EXPECT_EQ(people->text("Name"), "Ann");
}

} // namespace
} // namespace px
