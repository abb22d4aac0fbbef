/*
 * One process inserts 300 People rows through a DataSet while a separate reader executable works
 * on the same database folder. The reader is given the test database's password through its
 * environment. The test requires the reader to exit with code 0, its printed count to lie between
 * 0 and 300, and all 300 rows to be stored in the end.
 */
#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/DataSet.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace px {
namespace {

TEST(TwoProcesses, OneWritesWhileTheOtherReadsWithoutError) {
    TestDatabase db;
    Connection connection;
    openConnection(connection, db);
    DataSet people("PeopleCompanyDet", connection, "People");
    people.open();

    QProcess reader;
    // The reader inherits the whole current environment, with only the password variable added.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PELLUCOR_DB_PASSWORD", TestDatabase::kPassword);
    reader.setProcessEnvironment(env);
    reader.start(PX_READER_EXE, {db.folder(), "400"});
    ASSERT_TRUE(reader.waitForStarted());

    for (int i = 0; i < 300; ++i) {
        people.insert();
        people.setValue("Name", QString("Contact %1").arg(i));
        people.post();
    }
    // Waits up to 60 seconds; a reader that is still running by then fails the test.
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // How many rows the reader saw depends on timing, so only the range from none to all 300 is
    // checked.
    const int seen = reader.readAllStandardOutput().trimmed().toInt();
    EXPECT_GE(seen, 0);
    EXPECT_LE(seen, 300);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People").toInt(), 300);
}

} // namespace
} // namespace px
