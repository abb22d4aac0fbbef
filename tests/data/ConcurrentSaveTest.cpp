/*
 * Checks how saves through two connections to one database behave when the same rows change
 * underneath them. Each connection has its own data set over People, and both read the same two
 * rows before either writes. A post is refused only when the other side changed the same field of
 * the same row, changed a value this side edits, or deleted the row. A refused post keeps the
 * record in Edit with the typed values. The tests also cover what refresh does after a refusal,
 * values stored in unusual types, and writes blocked by another holder of the write lock.
 */
#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "platform/doubles/FakePlatform.h"

#include <functional>
#include <gtest/gtest.h>

namespace px {
namespace {

// The refusal text is compared exactly, so any change to the wording DataSet uses must be made
// here as well.
const QString kChangedMeanwhile = QStringLiteral(
    "The record was changed by another user since it was read. Refresh to see their version "
    "with your changes kept in it, then save again or discard your changes.");

// Two programs on one file: each has its own connection and its own data set over People.
class ConcurrentSaveTest : public ::testing::Test {
protected:
    // Declared first, so the platform doubles are built before the database and connections and
    // are destroyed after them.
    ScopedFakePlatform fakes;
    TestDatabase db;
    Connection first, second;
    // The data sets are declared after the connections, so they are destroyed before the
    // connections they use.
    std::unique_ptr<DataSet> mine, theirs;

    void SetUp() override {
        // The tests map data set row n to rowid n + 1. That relies on these two inserts being the
        // table's only rows, as the count of 1 after one delete confirms.
        db.exec("INSERT INTO People (CompanyID, Name, Email) VALUES (1, 'Ann', 'ann@example.com')");
        db.exec("INSERT INTO People (CompanyID, Name, Email) VALUES (1, 'Bob', 'bob@example.com')");
        openConnection(first, db);
        openConnection(second, db);
        mine = std::make_unique<DataSet>("PeopleCompanyDet", first, "People");
        theirs = std::make_unique<DataSet>("PeopleCompanyDet", second, "People");
        // Both data sets read the two rows here, before any save, so each holds the values that
        // its later posts are compared against.
        mine->open();
        theirs->open();
    }
    // Any exception from post reaches the calling test; nothing here catches it.
    static void save(DataSet& ds, int row, const char* field, const QString& value) {
        ds.moveTo(row);
        ds.edit();
        ds.setValue(field, value);
        ds.post();
    }
};

// Which row and field the other program saves first, which row and field this program then edits,
// and whether this program's post must be refused.
struct SaveCase {
    const char* label;
    int theirRow;
    const char* theirField;
    int myRow;
    const char* myField;
    bool refused;
};

class ConcurrentSaveCaseTest : public ConcurrentSaveTest,
                               public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ConcurrentSaveCaseTest, ASaveOverAnotherProgramsChangeIsRefusedAndKeptInEdit) {
    const SaveCase c = GetParam();
    // Their save is committed before mine enters Edit, yet mine still holds the values it read in
    // SetUp.
    save(*theirs, c.theirRow, c.theirField, "theirs");

    mine->moveTo(c.myRow);
    mine->edit();
    mine->setValue(c.myField, "mine");
    if (c.refused) {
        try {
            mine->post();
            // FAIL returns from the test, so the state checks below run only after post has
            // thrown.
            FAIL() << "the save went through";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), kChangedMeanwhile);
        }
        // A refusal must leave nothing typed lost: the record stays in Edit and still shows
        // "mine".
        EXPECT_EQ(mine->state(), DataSetState::Edit);
        EXPECT_EQ(mine->text(c.myField), "mine");
        // For example, theirRow 0 is rowid 1, which must still hold their value after mine was
        // refused.
        EXPECT_EQ(db.scalar(QString("SELECT %1 FROM People WHERE rowid = ?").arg(c.theirField),
                            {c.theirRow + 1})
                      .toString(),
                  "theirs");
    } else {
        // Both values must reach the file. In OtherFieldOfTheRow, rowid 1 ends with Email "theirs"
        // and Name "mine", so their Email was not overwritten by the value mine had read.
        mine->post();
        EXPECT_EQ(db.scalar(QString("SELECT %1 FROM People WHERE rowid = ?").arg(c.theirField),
                            {c.theirRow + 1})
                      .toString(),
                  "theirs");
        EXPECT_EQ(db.scalar(QString("SELECT %1 FROM People WHERE rowid = ?").arg(c.myField),
                            {c.myRow + 1})
                      .toString(),
                  "mine");
    }
}

// The label of each case becomes the name of its test.
INSTANTIATE_TEST_SUITE_P(Table, ConcurrentSaveCaseTest,
                         ::testing::Values(SaveCase{"SameField", 0, "Name", 0, "Name", true},
                                           SaveCase{"OtherFieldOfTheRow", 0, "Email", 0, "Name",
                                                    false},
                                           SaveCase{"OtherRow", 1, "Name", 0, "Name", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ConcurrentSaveTest, AfterARefusalTheUserRefreshesAndSavesAgain) {
    save(*theirs, 0, "Name", "Anna");
    mine->edit();
    mine->setValue("Name", "Annie");
    // With no moveTo, mine edits the row it stands on after open, which is row 0 (rowid 1), as the
    // final query shows.
    EXPECT_THROW(mine->post(), DataError);

    // Cancel discards "Annie" before refresh, so the refreshed row shows only their "Anna"; after
    // refresh the read matches the file and the save goes through.
    mine->cancel();
    mine->refresh();
    EXPECT_EQ(mine->text("Name"), "Anna");
    save(*mine, 0, "Name", "Annie");
    EXPECT_EQ(db.scalar("SELECT Name FROM People WHERE rowid = 1").toString(), "Annie");
}

TEST_F(ConcurrentSaveTest, ARowDeletedMeanwhileCannotBeSaved) {
    // Removes theirs' current row, row 0, leaving one row in the table.
    theirs->remove();
    mine->edit();
    mine->setValue("Name", "Annie");
    try {
        mine->post();
        FAIL() << "the save went through";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(),
                  "The contact could not be saved: another user deleted it since it was read.");
    }
    EXPECT_EQ(mine->state(), DataSetState::Edit);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People").toInt(), 1);
}

// Each post must become this program's new read state; otherwise the second save would look like a
// change made meanwhile.
TEST_F(ConcurrentSaveTest, SuccessiveSavesOfOneProgramGoThrough) {
    save(*mine, 0, "Name", "Anna");
    save(*mine, 0, "Name", "Annie");
    save(*mine, 0, "Email", "annie@example.com");
    EXPECT_EQ(db.scalar("SELECT Name || ' ' || Email FROM People WHERE rowid = 1").toString(),
              "Annie annie@example.com");
}

// Values another tool wrote as it liked: text that is not UTF-8, a blob, a number in a
// text field. The program reads them as best it can; they must still be changeable.
TEST_F(ConcurrentSaveTest, AValueStoredByAnotherToolCanBeChanged) {
    const struct {
        const char* what;
        const char* stored; // SQL for the value
    } cases[] = {
        {"Latin-1 text", "CAST(X'4DFC6C6C6572' AS TEXT)"},
        {"blob", "X'4DFC6C6C6572'"},
        {"text with a zero byte", "CAST(X'4D00FC' AS TEXT)"},
        {"number", "4711"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The value is written behind mine's back, so mine must refresh before editing. Otherwise
        // its read value would differ from the file and the post would be refused.
        db.exec(QString("UPDATE People SET Name = %1 WHERE rowid = 1").arg(c.stored));
        mine->refresh();
        mine->first();
        mine->edit();
        mine->setValue("Name", QString::fromUtf8("Müller"));
        EXPECT_NO_THROW(mine->post());
        EXPECT_EQ(mine->state(), DataSetState::Browse);
        // typeof shows the new value is stored as text whatever type the old one had.
        EXPECT_EQ(
            db.scalar("SELECT typeof(Name) || ' ' || Name FROM People WHERE rowid = 1").toString(),
            QString::fromUtf8("text Müller"));
    }
}

TEST_F(ConcurrentSaveTest, AnotherProgramsChangeOfAValueThatIsNotUtf8IsStillRefused) {
    db.exec("UPDATE People SET Name = CAST(X'4DFC6C6C6572' AS TEXT) WHERE rowid = 1");
    mine->refresh();
    mine->edit();
    mine->setValue("Name", "Miller");
    // The stored value changes between edit and post. The check must tell the two values apart
    // even though both were written as raw bytes.
    db.exec("UPDATE People SET Name = CAST(X'4DFC6C6C657232' AS TEXT) WHERE rowid = 1");
    try {
        mine->post();
        FAIL() << "the save went through";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), kChangedMeanwhile);
    }
    // The other program's bytes stay in the file untouched.
    EXPECT_EQ(db.scalar("SELECT hex(Name) FROM People WHERE rowid = 1").toString(),
              "4DFC6C6C657232");
}

// After a refusal, Refresh shows what the other program saved and keeps what the user
// typed over it; saving then writes the user's changes over the other program's row.
TEST_F(ConcurrentSaveTest, RefreshAfterARefusalShowsTheirRowWithTheUsersChangesKept) {
    theirs->edit();
    theirs->setValue("Name", "Anna");
    theirs->setValue("Email", "anna@example.com");
    theirs->post();
    mine->edit();
    mine->setValue("Name", "Annie");
    // Their change to Name conflicts with mine.
    EXPECT_THROW(mine->post(), RowChangedError);

    // Refresh in Edit takes their row and lays the user's typed Name over it. Email comes from
    // them, and the file still holds their Name until mine posts.
    EXPECT_NO_THROW(mine->refresh());
    EXPECT_EQ(mine->state(), DataSetState::Edit);
    EXPECT_EQ(mine->text("Name"), "Annie");
    EXPECT_EQ(mine->text("Email"), "anna@example.com");
    EXPECT_EQ(db.scalar("SELECT Name FROM People WHERE rowid = 1").toString(), "Anna");

    // This post goes through because mine's read values now match the file.
    mine->post();
    EXPECT_EQ(db.scalar("SELECT Name || ' ' || Email FROM People WHERE rowid = 1").toString(),
              "Annie anna@example.com");
}

TEST_F(ConcurrentSaveTest, RefreshAfterARefusalOfARowDeletedSinceShowsTheRowsLeft) {
    save(*theirs, 0, "Name", "Anna");
    mine->edit();
    mine->setValue("Name", "Annie");
    // After this refusal the other program deletes the row that mine is editing.
    EXPECT_THROW(mine->post(), RowChangedError);
    theirs->moveTo(0);
    theirs->remove();

    // With its row gone the edit cannot be kept, so refresh returns to Browse on the one row that
    // is left.
    EXPECT_NO_THROW(mine->refresh());
    EXPECT_EQ(mine->state(), DataSetState::Browse);
    EXPECT_EQ(mine->recordCount(), 1);
    EXPECT_EQ(mine->text("Name"), "Bob");
}

// A write while another program holds the file's write lock is told in the user's words:
// what could not be done to which record, and that trying again helps.
TEST_F(ConcurrentSaveTest, AWriteWhileAnotherProgramWritesIsToldInTheUsersWords) {
    Connection waiting;
    // A busy timeout of 0 makes the write fail at once while db holds the lock instead of waiting;
    // it is set before the connection opens.
    waiting.setBusyTimeout(0);
    openConnection(waiting, db);
    DataSet people("PeopleCompanyDet", waiting, "People");
    people.open();
    const struct {
        const char* what;
        std::function<void()> write;
        const char* message;
    } cases[] = {
        {"save",
         [&] {
             people.edit();
             people.setValue("Name", "Annie");
             people.post();
         },
         "The contact could not be saved: another program is writing the database. Try again."},
        {"delete", [&] { people.remove(); },
         "The contact could not be deleted: another program is writing the database. Try "
         "again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused save leaves people in Edit, so each case starts from Browse.
        people.cancel();
        // Takes the write lock on db's own connection, which it holds until the COMMIT below.
        db.exec("BEGIN IMMEDIATE");
        try {
            c.write();
            ADD_FAILURE() << "the write went through";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        db.exec("COMMIT");
        // Neither write changed any row.
        EXPECT_EQ(db.scalar("SELECT group_concat(Name) FROM People").toString(), "Ann,Bob");
    }
}

} // namespace
} // namespace px
