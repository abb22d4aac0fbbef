/*
 * Tests the rule that a person appears at most once in Business for each subproject, at three
 * levels: the database file, the module's PeopleDetail data set, and the persons table that
 * makePersonsTable builds. SetUp inserts two people, a project and a subproject, then opens the
 * module over db so that its data sets read them. addRole inserts and posts a row with
 * SPInfluencer set, and rows counts Business rows straight from the file. A refused post must
 * throw DataError and leave the data set in Insert or Edit with the user's values kept.
 */
#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/MainDataModule.h"
#include "data/SubProjectTables.h"
#include "platform/doubles/FakePlatform.h"

#include <gtest/gtest.h>

namespace px {
namespace {

// A person plays one part in the buying centre of a subproject: one Business row per
// person and subproject.
class BuyingCentreRowsTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    std::unique_ptr<MainDataModule> m = std::make_unique<MainDataModule>();
    qint64 ann = 0, bob = 0, subproject = 0;

    void SetUp() override {
        ann = db.insert("People", {{"CompanyID", 1}, {"Name", "Ann Archer"}});
        bob = db.insert("People", {{"CompanyID", 1}, {"Name", "Bob Baker"}});
        const qint64 project = db.insert("Projects", {{"CompanyID", 1}, {"Name", "Harbour"}});
        subproject = db.insert("SubProjects", {{"ProjectID", project}, {"Name", "Cranes"}});
        // The module opens after the inserts, so its data sets read these rows.
        openDataModule(*m, db);
    }

    void addRole(DataSet& roles, qint64 person) {
        // Only PersonID and SPInfluencer are set; SubProjectID is left to the data set.
        roles.insert();
        roles.setValue("PersonID", person);
        roles.setValue("SPInfluencer", true);
        roles.post();
    }
    int rows() { return db.scalar("SELECT COUNT(*) FROM Business").toInt(); }
};

TEST_F(BuyingCentreRowsTest, TheFileRefusesASecondRowForThePersonAndSubproject) {
    db.exec("INSERT INTO Business (PersonID, SubProjectID) VALUES (?, ?)", {ann, subproject});
    EXPECT_THROW(
        db.exec("INSERT INTO Business (PersonID, SubProjectID) VALUES (?, ?)", {ann, subproject}),
        DataError);
    // Another person, or the same person in another subproject, is welcome.
    db.exec("INSERT INTO Business (PersonID, SubProjectID) VALUES (?, ?)", {bob, subproject});
    // The pair differs from the existing one, so the file accepts it.
    db.exec("INSERT INTO Business (PersonID, SubProjectID) VALUES (?, ?)", {ann, subproject + 1});
    EXPECT_EQ(rows(), 3);
}

TEST_F(BuyingCentreRowsTest, AddingThePersonTwiceSaysSoAndKeepsTheRowInInsert) {
    DataSet& roles = *m->PeopleDetail;
    // The master data set must be on the new subproject, or the roles would belong elsewhere.
    ASSERT_EQ(m->SubProjectsDetail->integer("SubProjectID"), subproject);
    addRole(roles, ann);
    try {
        addRole(roles, ann);
        FAIL() << "the second row was saved";
    } catch (const DataError& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("This person is already in the buying centre of this subproject."));
    }
    // The refused row stays in Insert with Ann chosen, and nothing extra reaches the file.
    EXPECT_EQ(roles.state(), DataSetState::Insert);
    EXPECT_EQ(roles.integer("PersonID"), ann);
    EXPECT_EQ(rows(), 1);
    // Choosing another person saves the row.
    roles.setValue("PersonID", bob);
    roles.post();
    EXPECT_EQ(rows(), 2);
}

TEST_F(BuyingCentreRowsTest, ChangingARowToAPersonAlreadyThereIsRefused) {
    DataSet& roles = *m->PeopleDetail;
    addRole(roles, ann);
    addRole(roles, bob);
    roles.edit();
    roles.setValue("SPWeight", 40);
    // Editing Bob's row without changing the person is not counted as a duplicate of itself.
    EXPECT_NO_THROW(roles.post()) << "a row is no duplicate of itself";
    roles.edit();
    // Moving Bob's row to Ann would create a second Ann row, so the post is refused and the data
    // set stays in Edit.
    roles.setValue("PersonID", ann);
    EXPECT_THROW(roles.post(), DataError);
    EXPECT_EQ(roles.state(), DataSetState::Edit);
}

TEST_F(BuyingCentreRowsTest, TheSubprojectEditorsPersonsTableRefusesTheSecondRowToo) {
    std::unique_ptr<DataSet> persons = makePersonsTable(*m);
    persons->open();
    // The persons table takes its rows from the subproject that SubProjectsTable is on, so that
    // table is moved there first.
    ASSERT_TRUE(m->SubProjectsTable->locate({"SubProjectID"}, {subproject}));
    addRole(*persons, bob);
    EXPECT_THROW(addRole(*persons, bob), DataError);
    EXPECT_EQ(persons->state(), DataSetState::Insert);
    EXPECT_EQ(rows(), 1);
}

} // namespace
} // namespace px
