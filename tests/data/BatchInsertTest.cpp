#include "data/BatchInsert.h"

#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/TableStore.h"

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
        return cells(*fresh.store("People").rows());
    }
};

TEST_F(BatchInsertTest, TheSharedRowsHoldWhatTheFileHoldsWithoutReadingItAgain) {
    db.insert("People", {{"Name", "Already there"}});
    TableStore& people = connection.store("People");
    const auto before = people.rows(); // loaded once, as the data sets do
    {
        BatchInsert insert(connection, "People", {"Name", "Email1", "CompanyID"}, 2);
        for (int i = 0; i < 5; ++i)
            insert.add({BatchValue::ofText(QByteArray("Zoë ") + QByteArray::number(i)),
                        BatchValue::ofText({}), BatchValue::ofInteger(7)});
        insert.commit();
        EXPECT_EQ(insert.committedRows(), 5);
    }
    EXPECT_EQ(before->size(), 1u) << "a snapshot taken before stays as it was";
    const auto after = people.current();
    ASSERT_EQ(after->size(), 6u);
    EXPECT_EQ(cells(*after), storedPeople());
    EXPECT_EQ(after->back()->text(people.columnIndex("Email1")), "") << "empty text, not null";
    EXPECT_FALSE(after->back()->isNull(people.columnIndex("Email1")));
}

TEST_F(BatchInsertTest, AFailedRowStopsAndTheRowsBeforeItStayInStep) {
    db.exec("CREATE TRIGGER Refuse BEFORE INSERT ON People WHEN NEW.Name = 'Boom' "
            "BEGIN SELECT RAISE(ABORT, 'the disk says no'); END");
    TableStore& people = connection.store("People");
    people.rows();
    BatchInsert insert(connection, "People", {"Name"}, 100);
    insert.add({BatchValue::ofText("Al")});
    try {
        insert.add({BatchValue::ofText("Boom")});
        FAIL() << "the trigger refuses the row";
    } catch (const DataError& error) {
        EXPECT_EQ(error.message(), "the disk says no");
    }
    EXPECT_EQ(insert.committedRows(), 1) << "the batch before the failure is committed";
    EXPECT_EQ(cells(*people.rows()), storedPeople());
    EXPECT_EQ(db.scalar("SELECT group_concat(Name) FROM People"), "Al");
}

TEST_F(BatchInsertTest, RowsWrittenMeanwhileByAnotherProgramAreReadAgain) {
    TableStore& people = connection.store("People");
    people.rows();
    db.insert("People", {{"Name", "From elsewhere"}});
    connection.noticeOutsideChanges();
    BatchInsert insert(connection, "People", {"Name"});
    insert.add({BatchValue::ofText("Ours")});
    insert.commit();
    EXPECT_EQ(cells(*people.rows()), storedPeople());
    EXPECT_EQ(people.rows()->size(), 2u);
}

} // namespace
} // namespace px
