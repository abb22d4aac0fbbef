/*
 * These tests check the test PostgreSQL server. They check which user owns the server process,
 * that it is reachable only through a Unix socket in its own folder, and that each createDatabase
 * call gives a distinct empty database. They also check that failed SQL raises the server's own
 * error text, that data outlive a restart, and that a server built locally stops and deletes its
 * folder when destroyed. Four of the tests share one server through sharedPostgresServer(), so
 * anything they create there stays unless they drop it. Process facts come from /proc and
 * kill(pid, 0), which ties the helpers to Linux.
 */
#include "TestPostgresServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace px;

namespace {

// The real user id of a running process, from /proc.
qint64 processUserId(qint64 pid) {
    // The status file's "Uid:" line lists the real, effective, saved and filesystem ids separated
    // by tabs; for "Uid:\t1000\t1000\t1000\t1000", simplified() leaves "1000 1000 1000 1000" and
    // field 0 gives 1000. The result is -1 when the process is gone (the file cannot be opened) or
    // when no Uid line is found.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files of /proc tell no size: read to the end rather than asking atEnd().
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Uid:"))
            return line.mid(4).simplified().split(' ').value(0).toLongLong();
    return -1;
}

// Signal 0 delivers nothing and only reports whether the process exists and may be signalled; pid
// 0 or a negative pid is excluded because kill() would then address a process group instead of one
// process.
bool processRuns(qint64 pid) {
    return pid > 0 && kill(pid_t(pid), 0) == 0;
}

} // namespace

TEST(TestPostgresServer, RunsAsAnUnprivilegedUserOnItsOwnSocketOnly) {
    TestPostgresServer& server = sharedPostgresServer();
    const qint64 pid = server.serverProcessId();
    ASSERT_TRUE(processRuns(pid));
    // Run as root, the server must have switched to its own serverUserId; run as anyone else, it
    // runs as the test's own effective user.
    const qint64 owner = processUserId(pid);
    EXPECT_NE(owner, 0) << "the server runs as root";
    EXPECT_EQ(owner, geteuid() == 0 ? qint64(server.serverUserId()) : qint64(geteuid()));

    // An empty listen_addresses means no TCP port is opened, so the socket file checked below is
    // the only way in.
    EXPECT_EQ(server.runSql(QStringLiteral("SHOW listen_addresses")), QString());
    EXPECT_EQ(server.runSql(QStringLiteral("SHOW unix_socket_directories")), server.folder());
    EXPECT_TRUE(QFileInfo::exists(server.folder() + QStringLiteral("/.s.PGSQL.5432")));
    EXPECT_EQ(server.runSql(QStringLiteral("SELECT current_user")),
              TestPostgresServer::superuser());
}

TEST(TestPostgresServer, GivesEachCallANewEmptyDatabase) {
    TestPostgresServer& server = sharedPostgresServer();
    const QString first = server.createDatabase();
    const QString second = server.createDatabase();
    EXPECT_NE(first, second);
    // createDatabase returns connection text; the database name is what follows "dbname=" with its
    // quotes dropped, so "... dbname='abc'" gives abc.
    const QString name = first.section(QStringLiteral("dbname="), 1).remove(QLatin1Char('\''));
    server.runSql(QStringLiteral("CREATE TABLE t (x integer)"), name);
    EXPECT_EQ(
        server.runSql(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 't'"), name),
        QStringLiteral("1"));
    const QString other = second.section(QStringLiteral("dbname="), 1).remove(QLatin1Char('\''));
    // The table made in the first database must be absent from the second, which shows that each
    // call gets a database of its own.
    EXPECT_EQ(
        server.runSql(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 't'"), other),
        QStringLiteral("0"));
}

TEST(TestPostgresServer, ReportsTheServersTextForFailedSql) {
    try {
        sharedPostgresServer().runSql(QStringLiteral("SELECT * FROM missing_table"));
        // Reached only if runSql did not throw.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message is the server's text unchanged, including the LINE echo and the caret placed
        // under the column of the missing relation.
        EXPECT_STREQ(e.what(), "ERROR:  relation \"missing_table\" does not exist\n"
                               "LINE 1: SELECT * FROM missing_table\n"
                               "                      ^");
    }
}

TEST(TestPostgresServer, KeepsItsDataOverARestart) {
    TestPostgresServer& server = sharedPostgresServer();
    const qint64 before = server.serverProcessId();
    server.runSql(QStringLiteral("CREATE TABLE kept (x integer)"));
    server.runSql(QStringLiteral("INSERT INTO kept VALUES (7)"));
    server.restart();
    // A restart must start a new server process and end the old one, not just reconnect.
    EXPECT_NE(server.serverProcessId(), before);
    EXPECT_FALSE(processRuns(before));
    EXPECT_EQ(server.runSql(QStringLiteral("SELECT x FROM kept")), QStringLiteral("7"));
    // The server is shared, so the table is dropped again; otherwise the next CREATE TABLE kept on
    // this server would fail.
    server.runSql(QStringLiteral("DROP TABLE kept"));
}

TEST(TestPostgresServer, StopsAndRemovesItsFolderWhenDestroyed) {
    QString folder;
    qint64 pid = 0;
    {
        // A server of its own rather than the shared one, so stopping it at the end of this block
        // leaves the other tests' server running.
        TestPostgresServer server;
        folder = server.folder();
        pid = server.serverProcessId();
        ASSERT_TRUE(processRuns(pid));
    }
    EXPECT_FALSE(processRuns(pid));
    EXPECT_FALSE(QDir(folder).exists());
}
