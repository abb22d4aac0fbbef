/*
 * Tests for MainDataModule, run against a TestDatabase under a fake platform. Each test fills
 * tables through db with plain SQL, then calls open() to build the module and open its data sets,
 * and checks what the data sets, the three suggestion lists and a grid model show. Rows written
 * through db after opening are seen only at a later save or refresh, as the last tests show. The
 * suggestion lists and ordered reads are compared with queries that use the PXTEXT collation,
 * which is available only on the module's own connection.
 */
#include "data/MainDataModule.h"

#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/DataSetModel.h"
#include "platform/doubles/FakePlatform.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace px {
namespace {

// Members are built in declaration order and destroyed in reverse, so the fake platform outlives
// the database and the module, and the module goes before the database it reads.
class MainDataModuleTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    // Stays null until open(), so a test can fill db before any data set reads it.
    std::unique_ptr<MainDataModule> module;

    // Calling open() again would replace the module, destroying the earlier one and its open data
    // sets.
    void open() {
        module = std::make_unique<MainDataModule>();
        openDataModule(*module, db);
    }
};

// Checks that dataSets() lists every data set in a fixed order and that opening leaves each one
// active.
TEST_F(MainDataModuleTest, OpensEveryDataSetInOrder) {
    open();
    QStringList names;
    for (DataSet* ds : module->dataSets()) {
        names << ds->objectName();
        EXPECT_TRUE(ds->active()) << ds->objectName().toStdString();
    }
    EXPECT_EQ(names, QStringList({"CompaniesTable",
                                  "PeopleTable",
                                  "ProjectsTable",
                                  "SubProjectsTable",
                                  "SubProjectStatusTable",
                                  "SubProjectTypeTable",
                                  "BusinessTable",
                                  "ProjectsDetail",
                                  "SubProjectsDetail",
                                  "PeopleDetail",
                                  "SubProjectSizeTable",
                                  "PeopleCompanyDet",
                                  "SubProjectHistoryDT",
                                  "PeopleProjectDetail",
                                  "AccountsTable",
                                  "RelatedFilesTable",
                                  "FollowUp",
                                  "FollowMethod",
                                  "DaysTable",
                                  "DayEvents",
                                  "CompaniesTableEX",
                                  "PeopleTableEX",
                                  "SubProjectHistoryQ",
                                  "ProfessionQuery",
                                  "CompanyQuery",
                                  "SolutionQuery"}));
    // The data source and the member pointer must be the same object, and a lookup by name
    // (spelled as it stands) must return the member.
    EXPECT_EQ(module->PeopleCompanyDS->dataSet(), module->PeopleCompanyDet.get());
    EXPECT_EQ(module->dataSource("PeopleDetialDS"), module->PeopleDetialDS);
    // A fresh test database already holds one company, which every row below refers to as
    // CompanyID 1.
    EXPECT_EQ(module->CompaniesTable->recordCount(), 1);

    // Passing false closes every data set that true opened.
    module->OpenDataSets(false);
    for (DataSet* ds : module->dataSets())
        EXPECT_FALSE(ds->active());
}

TEST_F(MainDataModuleTest, SuggestionListsAreSortedWithoutEmptiesOrDuplicates) {
    // Profession column traced: Lawyer, Architect, empty, Lawyer, null gives Architect, Lawyer
    // once empties and nulls are dropped, duplicates merged and the rest sorted.
    const QVariantList rows[] = {{"Lawyer", "Acme; Ltd", ""},
                                 {"Architect", "", "Consulting"},
                                 {"", "Zeta 100%", "Audit"},
                                 {"Lawyer", "Acme; Ltd", "Audit"},
                                 {QVariant(), QVariant(), QVariant()}};
    // Inserted before open() so the lists are filled from these rows at opening.
    for (const QVariantList& r : rows)
        db.exec("INSERT INTO People (CompanyID, Name, Profession, Company, OfferedSolution) "
                "VALUES (1, 'x', ?, ?, ?)",
                r);
    open();
    EXPECT_EQ(module->professionList(), QStringList({"Architect", "Lawyer"}));
    EXPECT_EQ(module->companyList(), QStringList({"Acme; Ltd", "Zeta 100%"}));
    EXPECT_EQ(module->solutionList(), QStringList({"Audit", "Consulting"}));

    // A saved contact's new profession shows in sorted place at once.
    QSignalSpy filled(module.get(), &MainDataModule::professionListFilled);
    DataSet& people = *module->PeopleCompanyDet;
    people.insert();
    people.setValue("Name", "New");
    people.setValue("Profession", "Baker");
    // The post alone must put Baker between Architect and Lawyer, with no reopening.
    people.post();
    EXPECT_EQ(module->professionList(), QStringList({"Architect", "Baker", "Lawyer"}));
    EXPECT_EQ(filled.count(), 1);
}

TEST_F(MainDataModuleTest, SuggestionListsIgnoreLetterCaseAndSortAsTheUserReads) {
    // Seven spellings, but three of them are one value in any letter case, so each list must hold
    // five entries.
    for (const char* profession : {"Zeta", "baker", "alpha", "BAKER", "Eve", "Baker", "Émile"})
        db.exec("INSERT INTO People (CompanyID, Name, Profession, Company) VALUES (1, 'x', ?, ?)",
                {QString::fromUtf8(profession), QString::fromUtf8(profession)});
    open();

    for (const QStringList& list : {module->professionList(), module->companyList()}) {
        // ASSERT stops the loop here, so the indexing below never runs past a shorter list.
        ASSERT_EQ(list.size(), 5) << list.join(", ").toStdString();
        EXPECT_EQ(list[0], "alpha");
        // Which spelling of baker survives is not fixed, so only a case-insensitive match is
        // checked.
        EXPECT_EQ(list[1].compare("baker", Qt::CaseInsensitive), 0);
        // In code-point order an accented capital sorts after every plain letter, even after Zeta;
        // here it must sit among the E words.
        EXPECT_EQ(list[2], QString::fromUtf8("Émile"));
        EXPECT_EQ(list[3], "Eve");
        EXPECT_EQ(list[4], "Zeta");
    }
    // The order lives on the connection: the stored schema names no collation, so other
    // tools still read and query the file.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE sql LIKE '%PXTEXT%'").toInt(), 0);
    // The table still holds all seven spellings under SQLite's default comparison, so merging
    // happens only in the lists and the stored data stay as written.
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT Profession) FROM People").toInt(), 7);
}

// What the suggestion lists showed when each was read with one collated query over the
// whole table: one entry per value whatever its letter case, in the user's order.
QStringList nonEmptyTexts(DataSet& query, const QString& field) {
    QStringList items;
    for (query.first(); !query.eof(); query.next())
        if (!query.text(field).isEmpty())
            items << query.text(field);
    return items;
}

// Builds the reference list: a DISTINCT query whose alias carries PXTEXT, so both the merging and
// the ORDER BY compare with it. It works only on a connection where PXTEXT is registered, and
// field is pasted into the SQL, so it must be a plain column name.
QStringList collatedDistinct(Connection& connection, const QString& field) {
    auto query = DataSet::query(
        QStringLiteral("Collated"), connection,
        QStringLiteral("SELECT DISTINCT People.%1 COLLATE PXTEXT AS %1 FROM People ORDER BY %1;")
            .arg(field));
    query->open();
    return nonEmptyTexts(*query, field);
}

// Values whose order or sameness is easy to get wrong: letter cases met in either order,
// accents, composed and decomposed letters, spaces before and after, empty and null.
TEST_F(MainDataModuleTest, SuggestionListsAreWhatACollatedQueryOfTheTableGives) {
    // The two adjacent literals after "1" join into one value ending in "aker", so the array holds
    // 42 entries.
    const char* values[] = {"baker",
                            "BAKER",
                            "Baker",
                            "Émile",
                            "emile",
                            "EMILE",
                            "Eve",
                            " leading",
                            "leading",
                            "  two spaces",
                            "trailing ",
                            "trailing",
                            "",
                            "Zeta",
                            "zeta",
                            "Straße",
                            "STRASSE",
                            "strasse",
                            "ß",
                            "ss",
                            "Ångström",
                            "angstrom",
                            "caf\xC3\xA9",
                            "cafe\xCC\x81",
                            "CAFE\xCC\x81",
                            "a-b",
                            "ab",
                            "a b",
                            "AB",
                            "10",
                            "2",
                            "1",
                            "\xEF\xBC\xA2"
                            "aker",
                            "İstanbul",
                            "istanbul",
                            "ǅemal",
                            "DŽEMAL",
                            "\tTab",
                            "Œuvre",
                            "oeuvre",
                            "z",
                            "Z"};
    int n = 0;
    for (const char* v : values) {
        // Each field gets the values in another order, so that which spelling of a value
        // comes first in the table differs from list to list.
        const QString a = QString::fromUtf8(v);
        // Picks index n*7 mod 42; because 7 divides 42 this takes only indexes 0, 7, 14, 21, 28
        // and 35, for example n = 6 gives 0 again.
        const QString b = QString::fromUtf8(values[(n * 7) % std::size(values)]);
        // Company gets the values in reverse: n = 0 takes the last entry, n = 41 the first.
        const QString c = QString::fromUtf8(values[std::size(values) - 1 - n]);
        db.exec("INSERT INTO People (CompanyID, Name, Profession, Company, OfferedSolution) "
                "VALUES (1, 'x', ?, ?, ?)",
                {a, b, c});
        ++n;
    }
    // One more row with null Profession and OfferedSolution and a BLOB in Company; the lists must
    // still match whatever the collated query returns for it.
    db.exec("INSERT INTO People (CompanyID, Name, Profession, Company, OfferedSolution) "
            "VALUES (1, 'x', NULL, CAST('Blob' AS BLOB), NULL)");
    open();
    // SCOPED_TRACE names the stage in any failure, since the same checks run after each change.
    auto expectAsTheQuery = [&](const char* when) {
        SCOPED_TRACE(when);
        // The reference queries use the module's connection because PXTEXT is registered there.
        Connection& c = module->MainADOConnection;
        EXPECT_EQ(module->professionList(), collatedDistinct(c, "Profession"));
        EXPECT_EQ(module->companyList(), collatedDistinct(c, "Company"));
        EXPECT_EQ(module->solutionList(), collatedDistinct(c, "OfferedSolution"));
        // The data sets the lists stand for hold the same.
        EXPECT_EQ(nonEmptyTexts(*module->ProfessionQuery, "Profession"), module->professionList());
        EXPECT_EQ(nonEmptyTexts(*module->CompanyQuery, "Company"), module->companyList());
        EXPECT_EQ(nonEmptyTexts(*module->SolutionQuery, "OfferedSolution"), module->solutionList());
    };
    expectAsTheQuery("opened");

    DataSet& people = *module->PeopleCompanyDet;
    people.insert();
    people.setValue("Name", "New");
    // A new case mix of a spelling already present, which must not add a list entry, and an empty
    // solution, which must not appear.
    people.setValue("Profession", "bAKER");
    people.setValue("Company", "New Company");
    people.setValue("OfferedSolution", "");
    people.post();
    expectAsTheQuery("a new contact saved");

    // The only "Eve" becomes "EVE"; the first "baker" goes.
    ASSERT_TRUE(people.locate({"Profession"}, {"Eve"}));
    people.edit();
    people.setValue("Profession", "EVE");
    people.post();
    expectAsTheQuery("a contact changed");
    // locate makes the found row current, so remove() deletes that row.
    ASSERT_TRUE(people.locate({"Profession"}, {"baker"}));
    people.remove();
    // Written by another program. Both are seen at the next save, as before.
    db.exec("INSERT INTO People (CompanyID, Name, Profession) VALUES (1, 'y', 'Aardvark')");
    // Edits whichever row is current after the remove; any save is enough to refill the lists from
    // the table.
    people.edit();
    people.setValue("Name", "Changed");
    people.post();
    EXPECT_TRUE(module->professionList().contains("Aardvark"));
    expectAsTheQuery("a contact deleted, another program's added");
}

TEST_F(MainDataModuleTest, RowsOrderedByATextFieldFollowTheUsersOrder) {
    // In byte order "Bob" would precede "adam" and the accented name would come last; the expected
    // order ignores case and accents.
    for (const char* name : {"Zoë", "adam", "Émile", "Bob", "eve"})
        db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, ?)", {QString::fromUtf8(name)});
    open();
    // A separate data set on the module's connection, so its ordering uses the collation set up
    // there.
    DataSet people("ByName", module->MainADOConnection, "People");
    people.setOrder("Name");
    people.open();
    QStringList names;
    for (people.first(); !people.eof(); people.next())
        names << people.text("Name");
    EXPECT_EQ(names, QString::fromUtf8("adam,Bob,Émile,eve,Zoë").split(','));
}

TEST_F(MainDataModuleTest, LookupsAreCutToTheirWidths) {
    // The name is 25 characters long; lookups in other data sets cut it to a width of 20.
    db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, ?)", {"Maximiliana Konstantinova"});
    db.exec("INSERT INTO Projects (CompanyID, Name) VALUES (1, 'Roll-out')");
    // SizeID 2 and type 3 are rows that come with the test database.
    db.exec("INSERT INTO SubProjects (ProjectID, Name, SizeID, SubProjectTypeID) "
            "VALUES (1, 'Twelve chars', 2, 3)");
    // SizeID 99 matches no size row, so the Size lookup must give empty text rather than fail.
    db.exec("INSERT INTO SubProjects (ProjectID, Name, SizeID) VALUES (1, 'No size', 99)");
    db.exec("INSERT INTO Business (PersonID, SubProjectID) VALUES (1, 1)");
    open();

    EXPECT_EQ(module->PeopleCompanyDet->text("Name"), "Maximiliana Konstantinova");
    // Example: "Maximiliana Konstantinova" cut to 20 characters gives "Maximiliana Konstant".
    EXPECT_EQ(module->BusinessTable->text("PersonName"), "Maximiliana Konstant");
    EXPECT_EQ(module->BusinessTable->text("PersonName").size(), 20);
    EXPECT_EQ(module->BusinessTable->text("SubProjectName"), "Twelve cha");
    // The subproject name is cut to 10 characters in the table and in the Business lookup, but
    // SubProjectsDetail keeps all 12.
    EXPECT_EQ(module->SubProjectsTable->text("Name"), "Twelve cha");
    EXPECT_EQ(module->SubProjectsDetail->text("Name"), "Twelve chars");
    EXPECT_EQ(module->SubProjectsDetail->text("Size"), "Medium");
    EXPECT_EQ(module->SubProjectsDetail->text("Type"), "Solution");
    EXPECT_EQ(module->PeopleDetail->text("PersonName"), "Maximiliana Konstant");
    EXPECT_EQ(module->PeopleDetail->fieldLabel("PersonName"), "Person Name");
    // role -> contact -> company, through the two second views
    EXPECT_EQ(module->PeopleDetail->text("CompanyName"), "My company");
    EXPECT_EQ(module->PeopleProjectDetail->text("Subproject"), "Twelve chars");

    module->SubProjectsDetail->next();
    EXPECT_EQ(module->SubProjectsDetail->text("Name"), "No size");
    EXPECT_EQ(module->SubProjectsDetail->text("Size"), "");
}

TEST_F(MainDataModuleTest, HistoryQueryShowsTheSubprojectGivenByItsParameter) {
    db.exec("INSERT INTO Projects (CompanyID, Name) VALUES (1, 'P')");
    db.exec("INSERT INTO SubProjects (ProjectID, Name) VALUES (1, 'A')");
    db.exec("INSERT INTO SubProjects (ProjectID, Name) VALUES (1, 'B')");
    db.exec("INSERT INTO SubProjectHistory (SubProjectID, SubProjectStatusID, Date) VALUES "
            "(1, 2, 46100), (1, 1, 46090), (2, 5, 46000)");
    open();
    DataSet& q = *module->SubProjectHistoryQ;
    // The default parameter "0" matches no subproject, so the freshly opened query is empty.
    EXPECT_EQ(q.parameter("SPID"), QVariant("0"));
    EXPECT_EQ(q.recordCount(), 0);

    // The parameter is changed while the query is closed, and the new value takes effect only at
    // open().
    q.close();
    q.setParameter("SPID", "1");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    // Rows come sorted by Date, so the 46090 row precedes the 46100 row; the subproject 2 row is
    // left out by the parameter.
    EXPECT_EQ(q.text("Status"), "Opened"); // sorted by date
    q.next();
    EXPECT_EQ(q.text("Status"), "Qualified");

    // The query's rows can be changed: the change reaches SubProjectHistory, and the
    // query is read again for the current subproject.
    q.edit();
    q.setValue("SubProjectStatusID", 5);
    q.post();
    // After the post the query is read again, and last() reaches the 46100 row, now showing its
    // new status.
    q.last();
    EXPECT_EQ(q.text("Status"), "Won");
    EXPECT_EQ(
        db.scalar("SELECT SubProjectStatusID FROM SubProjectHistory WHERE Date = 46100").toInt(),
        5);
    // The new row takes SubProjectID 1 from the current parameter, as the count of 3 below shows;
    // its ID exceeds the three rows inserted above.
    q.insert();
    q.setValue("Date", 46200);
    q.post();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_GT(db.scalar("SELECT ID FROM SubProjectHistory WHERE Date = 46200").toInt(), 3);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM SubProjectHistory WHERE SubProjectID = 1").toInt(),
              3);
}

TEST_F(MainDataModuleTest, GridModelFollowsTheDataSetBothWays) {
    for (const char* n : {"Ann", "Bob", "Cid"})
        db.exec("INSERT INTO People (CompanyID, Name, Breminder) VALUES (1, ?, 'TRUE')", {n});
    open();
    // The model shows only the listed fields, in that order, as columns.
    DataSetModel model(module->PeopleCompanyDet.get(), {"Name", "Breminder", "Birthday"});
    // The tester checks the model's contract after every change and aborts the test at the first
    // breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy moved(&model, &DataSetModel::currentRowChanged);

    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "Bob");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Name");

    // Moving the model's current row moves the data set, and the data set's first() moves the
    // model back, so at least two signals are seen.
    model.setCurrentRow(2);
    EXPECT_EQ(module->PeopleCompanyDet->text("Name"), "Cid");
    module->PeopleCompanyDet->first();
    EXPECT_EQ(model.currentRow(), 0);
    EXPECT_GE(moved.count(), 2);

    // setData puts the data set in Edit, and the model shows the typed value before anything is
    // posted.
    EXPECT_TRUE(model.setData(model.index(1, 0), "Bobby"));
    EXPECT_EQ(module->PeopleCompanyDet->state(), DataSetState::Edit);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "Bobby");
    module->PeopleCompanyDet->post();

    module->PeopleCompanyDet->insert();
    module->PeopleCompanyDet->setValue("Name", "Dee");
    module->PeopleCompanyDet->post();
    // Row count follows the data set: up by one after a posted insert, down by one after remove().
    EXPECT_EQ(model.rowCount(), 4);
    module->PeopleCompanyDet->remove();
    EXPECT_EQ(model.rowCount(), 3);

    // A cell typed while a new row is being inserted belongs to a saved row: the new
    // row is saved first and that row is edited, never the new one.
    module->PeopleCompanyDet->insert();
    module->PeopleCompanyDet->setValue("Name", "Eve");
    const int annRow = module->PeopleCompanyDet->indexOfKey("Name", "Ann");
    ASSERT_GE(annRow, 0);
    // The row being inserted is posted first, so Eve is saved once and Ann's row, not Eve's,
    // enters Edit with the new value.
    EXPECT_TRUE(model.setData(model.index(annRow, 0), "Anne"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People WHERE Name = 'Eve'").toInt(), 1);
    EXPECT_EQ(module->PeopleCompanyDet->state(), DataSetState::Edit);
    EXPECT_EQ(module->PeopleCompanyDet->text("Name"), "Anne");
}

TEST_F(MainDataModuleTest, ARefreshThatFindsNothingChangedKeepsTheSnapshot) {
    db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Ann')");
    open();
    // The spy is made after opening, so only refreshes are counted.
    QSignalSpy reset(module->PeopleTable.get(), &DataSet::rowsReset);
    // The table is unchanged, so refresh() keeps the snapshot and emits no reset.
    module->PeopleTable->refresh();
    EXPECT_EQ(reset.count(), 0);

    // A save through one data set reaches the others at their refresh.
    DataSet other("Other", module->MainADOConnection, "People");
    // Opens on the only row, Ann, and saves through the same connection as the module.
    other.open();
    other.edit();
    other.setValue("Name", "Anna");
    other.post();
    // The module's data set keeps its snapshot until its own refresh, which then resets once.
    EXPECT_EQ(module->PeopleTable->text("Name"), "Ann");
    module->PeopleTable->refresh();
    EXPECT_EQ(module->PeopleTable->text("Name"), "Anna");
    EXPECT_EQ(reset.count(), 1);
}

} // namespace
} // namespace px
