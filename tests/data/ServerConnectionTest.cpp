// A connection to a server database: what differs from the file.
#include "EngineDatabase.h"
#include "TestPostgresServer.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "platform/doubles/FakePlatform.h"

#include <gtest/gtest.h>

namespace px {
namespace {

// Each test gets a server database from EngineDatabase built with Engine::Server, plus a
// ScopedFakePlatform held for the test's lifetime; SetUp then adds the one contact that the save
// tests try to rename.
class ServerConnectionTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    EngineDatabase db{Engine::Server};

    void SetUp() override {
        // Ann is the only row in People, so rename's data set edits her, and the tests that expect
        // a refused save read her Name back as 'Ann' afterwards.
        db.exec(R"(INSERT INTO "People" ("CompanyID", "Name") VALUES (1, 'Ann'))");
    }
    // Appends a login to the database's conninfo: as("clerk") gives the server connection string
    // followed by " user=clerk".
    QString as(const QString& role) const {
        return db.serverConnectionString() + QStringLiteral(" user=") + role;
    }
    // Changes Ann's name through a data set of its own; throws what the save threw.
    static void rename(Connection& connection, const QString& name) {
        // A fresh data set on its own, so a failed post leaves no state in any other data set; the
        // order open, edit, setValue, post is the save a user makes.
        DataSet people(QStringLiteral("PeopleCompanyDet"), connection, QStringLiteral("People"));
        people.open();
        people.edit();
        people.setValue(QStringLiteral("Name"), name);
        people.post();
    }
};

} // namespace

TEST_F(ServerConnectionTest, SaysItIsOnAServer) {
    Connection connection;
    EXPECT_FALSE(connection.onServer());
    connection.setServer(db.serverConnectionString());
    EXPECT_TRUE(connection.onServer());
    EXPECT_EQ(connection.providerName(), QStringLiteral("PostgreSQL"));
    connection.open();
    EXPECT_TRUE(connection.connected());
    // Once the connection is open, changing the server is refused whatever the value, even an
    // empty one.
    EXPECT_THROW(connection.setServer(QString()), DataError) << "only while closed";
    // What only the file does is refused, not done on something else.
    EXPECT_THROW(connection.handle(), DataError);
    // Nothing to read ahead or to copy into a file.
    connection.prefetch({QStringLiteral("People")});
    // Each of these returns without throwing on a server connection, and nothing is left to take
    // afterwards.
    connection.holdCheckpoints();
    connection.releaseCheckpoints();
    connection.finishCheckpoint();
    EXPECT_EQ(connection.takePrefetched(QStringLiteral("People")), nullptr);
    connection.close();
    EXPECT_FALSE(connection.connected());
}

// Every case must end in a plain DataError. The check is by prefix only, because the server's text
// goes on with details. The third database is new and empty, so the server accepts the connection
// but open fails where it reads PxMeta.
TEST_F(ServerConnectionTest, AFailedConnectionTellsTheServersText) {
    struct Case {
        const char* label;
        QString conninfo;
        QString startsWith;
    };
    const Case cases[] = {
        {"no server there", QStringLiteral("host=/nonexistent dbname=pellucor"),
         QStringLiteral("connection to server on socket \"/nonexistent/.s.PGSQL.5432\" failed: "
                        "No such file or directory")},
        {"no such database", as(QStringLiteral("postgres")) + QStringLiteral(" dbname=missing"),
         QStringLiteral("connection to server on socket")},
        {"not the programs' database", sharedPostgresServer().createDatabase(),
         QStringLiteral("relation \"PxMeta\" does not exist")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Connection connection;
        connection.setServer(c.conninfo);
        try {
            connection.open();
            FAIL() << "it opened";
        } catch (const ServerPasswordNeeded&) {
            FAIL() << "no password is needed";
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().startsWith(c.startsWith)) << e.message().toStdString();
        }
        // A failed open leaves the connection closed, so the same object could be opened again.
        EXPECT_FALSE(connection.connected());
    }
}

TEST_F(ServerConnectionTest, AskedPasswordIsGivenToTheServerOnly) {
    // The login lives on the shared server, not in the test's own database, so it is made only
    // once per test process; the GRANT below runs each time because each test has its own
    // database.
    static bool made = false;
    if (!made) {
        sharedPostgresServer().createLoginWithPassword(QStringLiteral("clerk"),
                                                       QStringLiteral("s3cret pass"));
        made = true;
    }
    db.exec(R"(GRANT SELECT ON "PxMeta" TO clerk)");
    Connection connection;
    connection.setServer(as(QStringLiteral("clerk")));
    // With no password set, the server's demand for one comes out as ServerPasswordNeeded, which
    // lets a caller ask the user.
    EXPECT_THROW(connection.open(), ServerPasswordNeeded);

    // Once a password has been given, a refusal is a plain DataError carrying the server's text
    // rather than another ServerPasswordNeeded.
    connection.setServerPassword(QStringLiteral("wrong"));
    try {
        connection.open();
        FAIL() << "it opened";
    } catch (const ServerPasswordNeeded&) {
        FAIL() << "a password was given";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().contains(
            QStringLiteral("password authentication failed for user \"clerk\"")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(connection.connected());

    connection.setServerPassword(QStringLiteral("s3cret pass"));
    connection.open();
    EXPECT_TRUE(connection.connected());
    // The password goes to the server but is not written into the connection string.
    EXPECT_FALSE(connection.connectionString().contains(QStringLiteral("s3cret")));
}

// A role with SELECT on every table opens the connection and reads. Its post fails with the
// program's prefix followed by the server's own text, and the row stays as it was.
TEST_F(ServerConnectionTest, ALoginThatMayOnlyReadOpensAndItsSaveIsRefusedWithTheServersText) {
    static bool made = false;
    if (!made) {
        sharedPostgresServer().runSql(QStringLiteral("CREATE ROLE reader LOGIN"));
        made = true;
    }
    db.exec(R"(GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader)");
    Connection connection;
    connection.setServer(as(QStringLiteral("reader")));
    connection.open();
    try {
        rename(connection, QStringLiteral("Anna"));
        FAIL() << "the save went through";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("The contact could not be saved: permission denied for table "
                                 "People"));
    }
    EXPECT_EQ(db.scalar(R"(SELECT "Name" FROM "People")").toString(), QStringLiteral("Ann"));
}

// setReadOnly is set before open; the server itself refuses the UPDATE inside the read-only
// transaction, so Ann's name is unchanged.
TEST_F(ServerConnectionTest, AReadOnlyConnectionReadsAndWritesNothing) {
    Connection connection;
    connection.setServer(db.serverConnectionString());
    connection.setReadOnly(true);
    connection.open();
    try {
        rename(connection, QStringLiteral("Anna"));
        FAIL() << "the save went through";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The contact could not be saved: cannot execute "
                                              "UPDATE in a read-only transaction"));
    }
    EXPECT_EQ(db.scalar(R"(SELECT "Name" FROM "People")").toString(), QStringLiteral("Ann"));
}

} // namespace px
