/*
 * Runs PgConnection against a fresh database on the shared test PostgreSQL server. It covers
 * values bound as parameters and read back, the errors carried for refused statements and refused
 * connections, LISTEN/NOTIFY delivery, and connecting again after the server stops or restarts.
 * Each test gets its own database, so tables made in one test are not seen by the next. The server
 * itself is shared, and the last test starts it again after each stop.
 */
#include "data/postgres/PgConnection.h"

#include "TestPostgresServer.h"

#include <gtest/gtest.h>

using namespace px;

namespace {

class PgConnectionTest : public ::testing::Test {
protected:
    QString database = sharedPostgresServer().createDatabase();
};

} // namespace

TEST_F(PgConnectionTest, BindsEveryValueAndReadsItBackUnchanged) {
    PgConnection db(database);
    db.exec(QStringLiteral("CREATE TABLE kept (t text, n bigint, d double precision, b smallint)"));
    // Each text goes in as $1, so its quotes, statement-like text, dollar signs and backslashes
    // must reach the column as written.
    const QStringList texts = {
        QStringLiteral("O'Brien"),
        QStringLiteral("say \"hello\"; DROP TABLE kept; --"),
        QStringLiteral("Émile Zoë Straße Łódź 日本"),
        QStringLiteral("$1 \\ \\' ''"),
        QString(), // empty, not null
    };
    for (const QString& t : texts)
        db.exec(QStringLiteral("INSERT INTO kept (t) VALUES ($1)"), {t});
    // Collation "C" orders by bytes, matching the UTF-8 byte sort applied to the expected list
    // below; the empty text sorts first.
    const PgResult rows = db.exec(QStringLiteral("SELECT t FROM kept ORDER BY t COLLATE \"C\""));
    QStringList read;
    for (int r = 0; r < rows.rows(); ++r) {
        EXPECT_FALSE(rows.isNull(r, 0));
        read << rows.text(r, 0);
    }
    QStringList expected = texts;
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    EXPECT_EQ(read, expected);

    // A date-time of the program (days since 30 December 1899) keeps every bit.
    const double moment = 46008.541666666672;
    // QVariant() binds NULL, the integer needs more than 32 bits, and true goes into a smallint
    // column, where it reads back as "1".
    const PgResult numbers =
        db.exec(QStringLiteral(
                    "INSERT INTO kept (t, n, d, b) VALUES ($1, $2, $3, $4) RETURNING t, n, d, b"),
                {QVariant(), qint64(5000000000), moment, true});
    ASSERT_EQ(numbers.rows(), 1);
    EXPECT_TRUE(numbers.isNull(0, 0));
    EXPECT_FALSE(numbers.value(0, 0).isValid());
    EXPECT_EQ(numbers.text(0, 1), QStringLiteral("5000000000"));
    // Compared exactly, so the text the server sends back for the double must carry enough digits
    // to rebuild the same value.
    EXPECT_EQ(numbers.text(0, 2).toDouble(), moment);
    EXPECT_EQ(numbers.text(0, 3), QStringLiteral("1"));
    EXPECT_EQ(numbers.columnName(2), QStringLiteral("d"));

    // Reports 1 because "O'Brien" was inserted only once.
    EXPECT_EQ(db.exec(QStringLiteral("DELETE FROM kept WHERE t = $1"), {texts[0]}).affectedRows(),
              1);
}

TEST_F(PgConnectionTest, RefusedStatementCarriesTheServersText) {
    PgConnection db(database);
    struct Case {
        const char* sql;
        QString message;
        const char* state;
    };
    db.exec(QStringLiteral("CREATE TABLE days (day varchar(5) UNIQUE)"));
    db.exec(QStringLiteral("INSERT INTO days VALUES ('1/2')"));
    // The duplicate-key message is the server's main text followed, on its own line, by its
    // detail; sqlState holds the server's five-character error code.
    const Case cases[] = {
        {"SELECT * FROM missing", QStringLiteral("relation \"missing\" does not exist"), "42P01"},
        {"INSERT INTO days VALUES ('1/2')",
         QStringLiteral("duplicate key value violates unique constraint \"days_day_key\"\n"
                        "Key (day)=(1/2) already exists."),
         "23505"},
        {"INSERT INTO days VALUES ('12/31/2026')",
         QStringLiteral("value too long for type character varying(5)"), "22001"},
    };
    for (const Case& c : cases) {
        try {
            db.exec(QString::fromLatin1(c.sql));
            ADD_FAILURE() << c.sql << ": not refused";
        } catch (const PgError& e) {
            EXPECT_EQ(e.message(), c.message) << c.sql;
            EXPECT_EQ(e.sqlState(), QString::fromLatin1(c.state)) << c.sql;
        }
    }
    // The connection serves on after a refusal.
    EXPECT_EQ(db.exec(QStringLiteral("SELECT count(*) FROM days")).text(0, 0), QStringLiteral("1"));
}

TEST_F(PgConnectionTest, RefusedConnectionCarriesLibpqsText) {
    // The running server's socket folder, so the last two cases reach the server and fail only on
    // the database name or an option.
    const QString folder = sharedPostgresServer().folder();
    struct Case {
        QString connectionString;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("host=/nonexistent-pellucor dbname=x"),
         QStringLiteral(
             "connection to server on socket \"/nonexistent-pellucor/.s.PGSQL.5432\" failed: No "
             "such file or directory\n\tIs the server running locally and accepting connections "
             "on that socket?")},
        {QStringLiteral("host=%1 user=postgres dbname=nosuch").arg(folder),
         QStringLiteral("connection to server on socket \"%1/.s.PGSQL.5432\" failed: FATAL:  "
                        "database \"nosuch\" does not exist")
             .arg(folder)},
        {QStringLiteral("host=%1 nonsense=1").arg(folder),
         QStringLiteral("invalid connection option \"nonsense\"")},
    };
    // A refused connection throws from the constructor; the DataError keeps libpq's message
    // unchanged, tabs and line ends included.
    for (const Case& c : cases) {
        try {
            PgConnection db(c.connectionString);
            ADD_FAILURE() << qPrintable(c.connectionString) << ": connected";
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

TEST_F(PgConnectionTest, ReceivesNotificationsOnAListenedChannel) {
    PgConnection listener(database);
    PgConnection sender(database);
    listener.exec(QStringLiteral("LISTEN news"));
    // takeNotification gives an empty result when nothing is pending, while waitForNotification
    // below waits up to 10000 for one.
    EXPECT_FALSE(listener.takeNotification());
    sender.exec(QStringLiteral("SELECT pg_notify($1, $2)"),
                {QStringLiteral("news"), QStringLiteral("Émile")});
    const auto n = listener.waitForNotification(10000);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->channel, QStringLiteral("news"));
    EXPECT_EQ(n->payload, QStringLiteral("Émile"));
    // senderProcessId is the server process of the sending connection, as pg_backend_pid on that
    // connection reports.
    EXPECT_EQ(QString::number(n->senderProcessId),
              sender.exec(QStringLiteral("SELECT pg_backend_pid()")).text(0, 0));
    // Taking the notification removes it, so nothing is pending again.
    EXPECT_FALSE(listener.takeNotification());
}

// While the server is away a statement fails with libpq's words and the advice; the first
// one after it is back runs on a new session, set up as the first one was.
TEST_F(PgConnectionTest, TellsThatTheServerWentAwayAndConnectsAgainOnceItIsBack) {
    PgConnection db(database);
    // The setup runs on every new session, so a session opened after a loss listens on "news"
    // again, as the notification at the end shows.
    db.setSessionSetup([](PgConnection& session) { session.exec(QStringLiteral("LISTEN news")); });
    EXPECT_FALSE(db.lost());
    // The constructor has already opened the first session.
    EXPECT_EQ(db.sessions(), 1);
    TestPostgresServer& server = sharedPostgresServer();
    server.stop();
    try {
        db.exec(QStringLiteral("SELECT 1"));
        ADD_FAILURE() << "a statement ran on a connection to a stopped server";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().endsWith(QLatin1String(kServerLostAdvice)))
            << e.message().toStdString();
    }
    EXPECT_TRUE(db.lost());
    // While the server is stopped, each statement keeps failing instead of running.
    EXPECT_THROW(db.exec(QStringLiteral("SELECT 1")), DataError) << "still away";
    server.start();
    // The first statement after start opens a second session, runs on it and clears lost.
    EXPECT_EQ(db.exec(QStringLiteral("SELECT 1")).text(0, 0), QStringLiteral("1"));
    EXPECT_FALSE(db.lost());
    EXPECT_EQ(db.sessions(), 2);

    // A restart between two statements is not even noticed, and the new session
    // listens as the first one did.
    server.restart();
    // The restart drops the old session unseen, so this statement opens a third.
    EXPECT_EQ(db.exec(QStringLiteral("SELECT 2")).text(0, 0), QStringLiteral("2"));
    EXPECT_EQ(db.sessions(), 3);
    PgConnection sender(database);
    sender.exec(QStringLiteral("SELECT pg_notify($1, $2)"),
                {QStringLiteral("news"), QStringLiteral("back")});
    const auto n = db.waitForNotification(10000);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->payload, QStringLiteral("back"));
}
