/*
 * Tests BatchInsert on a file database: rows are added, flushed or committed, and the Connection's
 * TableStore for the table must then match what a fresh connection reads, without reading the
 * table again. The fixture opens one connection in SetUp. cells flattens rows into the rowid plus
 * each column's variant, so two row sets compare as plain values. storedPeople reads People
 * through a new connection and serves as the reference. The cases cover snapshots taken before an
 * insert, a trigger that refuses a row partway through, typed and null values, autoincrement keys,
 * changes made outside the connection, and the checkpoint deferred until the insert ends.
 */
#include "data/BatchInsert.h"

#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/Statement.h"
#include "data/TableStore.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace px {
namespace {

class BatchInsertTest : public ::testing::Test {
protected:
    TestDatabase db;
    Connection connection;
    void SetUp() override { openConnection(connection, db); }

    // Every row of People as a fresh connection reads it, one variant per column.
    static std::vector<std::vector<QVariant>> cells(const RowVector& rows) {
        std::vector<std::vector<QVariant>> result;
        for (const RowPtr& row : rows) {
            // The rowid leads each entry, so rows with equal values but different keys compare
            // unequal.
            std::vector<QVariant> values{row->rowid()};
            for (int c = 0; c < row->columnCount(); ++c)
                values.push_back(row->variant(c));
            result.push_back(values);
        }
        return result;
    }
    std::vector<std::vector<QVariant>> storedPeople() {
        Connection fresh;
        openConnection(fresh, db);
        // A newly opened connection holds no cached rows, so this is what the file itself
        // contains.
        return cells(*fresh.store("People").rows());
    }
};

TEST_F(BatchInsertTest, TheSharedRowsHoldWhatTheFileHoldsWithoutReadingItAgain) {
    db.insert("People", {{"Name", "Already there"}});
    TableStore& people = connection.store("People");
    // rows() loads the table; the pointer it returns keeps that set alive after the insert.
    const auto before = people.rows(); // loaded once, as the data sets do
    {
        BatchInsert insert(connection, "People", {"Name", "Email1", "CompanyID"}, 2);
        for (int i = 0; i < 5; ++i)
            insert.add({BatchValue::ofText(QByteArray("Zoë ") + QByteArray::number(i)),
                        BatchValue::ofText({}), BatchValue::ofInteger(7)});
        insert.commit();
        EXPECT_EQ(insert.committedRows(), 5);
    }
    // The pointer taken before still sees one row; the insert published a new set, read through
    // current(), instead of changing the old one.
    EXPECT_EQ(before->size(), 1u) << "a snapshot taken before stays as it was";
    const auto after = people.current();
    ASSERT_EQ(after->size(), 6u);
    EXPECT_EQ(cells(*after), storedPeople());
    EXPECT_EQ(after->back()->text(people.columnIndex("Email1")), "") << "empty text, not null";
    EXPECT_FALSE(after->back()->isNull(people.columnIndex("Email1")));
}

TEST_F(BatchInsertTest, ARefusedRowIsNamedAndOnlyTheRowsBeforeItGoIn) {
    db.exec("CREATE TRIGGER Refuse BEFORE INSERT ON People WHEN NEW.Name = 'Boom' "
            "BEGIN SELECT RAISE(ABORT, 'the disk says no'); END");
    // The refused row alone, among the rows of a whole statement, or among the last few.
    const struct { int rows, refused; } cases[] = {{2, 1}, {40, 20}, {40, 35}, {64, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        db.exec("DELETE FROM People");
        // The DELETE went through db and not through connection, so the connection must be told to
        // drop what it holds.
        connection.noticeOutsideChanges();
        TableStore& people = connection.store("People");
        // Loading the rows gives the store a set that the insert has to keep in step.
        people.rows();
        BatchInsert insert(connection, "People", {"Name"}, 100);
        try {
            for (int i = 0; i < c.rows; ++i)
                insert.add({BatchValue::ofText(i == c.refused ? QByteArray("Boom")
                                                              : "N" + QByteArray::number(i))});
            insert.flush();
            FAIL() << "the trigger refuses a row";
        } catch (const BatchRowError& error) {
            EXPECT_EQ(error.message(), "the disk says no");
            // The row number counts from zero in add order; in the case {40, 20} the 21st row
            // added is named as 20.
            EXPECT_EQ(error.row, c.refused);
        }
        // For {40, 35}, rows 0 to 34 are committed, which makes 35, equal to the refused index.
        EXPECT_EQ(insert.committedRows(), c.refused) << "the rows before the refused one";
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People"), c.refused);
        // Even after the failure, the rows held in memory equal the rows in the file.
        EXPECT_EQ(cells(*people.rows()), storedPeople());
    }
}

TEST_F(BatchInsertTest, DatesAndNumbersAreStoredAsTheirKind) {
    TableStore& followUps = connection.store("PeopleFollowUp");
    followUps.rows();
    BatchInsert insert(connection, "PeopleFollowUp", {"PersonID", "FUDate", "ExpextedOrderValue"});
    // A default BatchValue is stored as null, ofInteger as an integer and ofReal as a real, as the
    // typeof check shows.
    insert.add({BatchValue::ofInteger(3), BatchValue::ofReal(46372.5), BatchValue{}});
    insert.commit();
    EXPECT_EQ(db.scalar("SELECT typeof(FUDate) || typeof(PersonID) || typeof(ExpextedOrderValue) "
                        "FROM PeopleFollowUp"),
              "realintegernull");
    Connection fresh;
    openConnection(fresh, db);
    // current() does not read the table again, yet it must equal a fresh connection's read.
    EXPECT_EQ(cells(*followUps.current()), cells(*fresh.store("PeopleFollowUp").rows()));
}

TEST_F(BatchInsertTest, RowsOfOneStatementGetTheirOwnKeys) {
    db.insert("People", {{"Name", "Already there"}});
    // After the delete the table is empty, but the key 1 has already been handed out.
    db.exec("DELETE FROM People"); // the counter remembers the key that was used
    TableStore& people = connection.store("People");
    people.rows();
    BatchInsert insert(connection, "People", {"Name"});
    for (int i = 0; i < 100; ++i)
        insert.add({BatchValue::ofText("N" + QByteArray::number(i))});
    insert.commit();
    EXPECT_EQ(cells(*people.current()), storedPeople());
    // One hundred rows after key 1 was used take keys 2 to 101, so each row of a statement got its
    // own key.
    EXPECT_EQ(db.scalar("SELECT MIN(PersonID) || '-' || MAX(PersonID) FROM People"), "2-101");
}

TEST_F(BatchInsertTest, RowsWrittenMeanwhileByAnotherProgramAreReadAgain) {
    TableStore& people = connection.store("People");
    people.rows();
    // db writes outside connection, as another program would.
    db.insert("People", {{"Name", "From elsewhere"}});
    connection.noticeOutsideChanges();
    BatchInsert insert(connection, "People", {"Name"});
    insert.add({BatchValue::ofText("Ours")});
    insert.commit();
    EXPECT_EQ(cells(*people.rows()), storedPeople());
    // Told of the outside change, the store reads the table again, so it holds the outside row as
    // well as its own.
    EXPECT_EQ(people.rows()->size(), 2u);
}

// The pages of a large import are copied into the file once, after it ends, on a thread
// of their own; the rows this program holds stay as they are.
TEST_F(BatchInsertTest, TheFileIsBroughtUpToDateAfterTheInsertEndsWithoutAReadingAgain) {
    TableStore& people = connection.store("People");
    people.rows();
    const auto fileSize = [&] { return QFileInfo(db.path()).size(); };
    // Reads the current wal_autocheckpoint page limit through this connection's handle.
    const auto autoCheckpoint = [&] {
        Statement pragma(connection.handle(), QStringLiteral("PRAGMA wal_autocheckpoint"));
        pragma.step();
        return pragma.integer(0);
    };
    const qint64 before = fileSize();
    {
        BatchInsert insert(connection, "People", {"Name", "Hobbies"}, 500);
        // While the insert exists, automatic checkpoints are off (a limit of 0), so the import's
        // pages stay in the -wal file.
        EXPECT_EQ(autoCheckpoint(), 0);
        const QByteArray hobbies(2000, 'h');
        for (int i = 0; i < 3000; ++i)
            insert.add(
                {BatchValue::ofText("N" + QByteArray::number(i)), BatchValue::ofText(hobbies)});
        insert.commit();
        EXPECT_EQ(fileSize(), before) << "the pages wait in the -wal file";
    }
    // Once the insert is destroyed, the limit is back at 1000 pages.
    EXPECT_EQ(autoCheckpoint(), 1000);
    const auto held = people.current();
    connection.finishCheckpoint();
    // 3000 rows with 2000 bytes of hobbies each come to 6,000,000 bytes, so the main file must
    // have grown by more than that after the checkpoint.
    EXPECT_GT(fileSize(), before + 3000 * 2000);
    // The same pointer comes back, so the checkpoint did not trigger a new read.
    EXPECT_EQ(people.rows(), held) << "the copy is no change made by another program";
    EXPECT_EQ(cells(*held), storedPeople());
}

} // namespace
} // namespace px
