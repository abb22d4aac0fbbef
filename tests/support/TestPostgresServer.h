#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <sys/types.h>

namespace px {

// A real PostgreSQL server of its own for tests: a new cluster in a temporary folder,
// made and run with Debian's server programs, reachable only through a Unix socket in
// that folder (no TCP port). The server refuses to run as root: when the tests run as
// root, the folder is given to the unprivileged `postgres` system user and the server
// runs as that user. The destructor stops the server and removes the folder; should the
// test program die, the server is told to stop as well.
//
// Throws std::runtime_error, saying what to do, when the server programs are missing or
// the server does not start.
class TestPostgresServer {
public:
    TestPostgresServer();
    ~TestPostgresServer();
    TestPostgresServer(const TestPostgresServer&) = delete;
    TestPostgresServer& operator=(const TestPostgresServer&) = delete;

    // The folder of the socket and of the cluster.
    QString folder() const { return dir_.path(); }
    QString dataFolder() const;
    // The login made by initdb, allowed everything.
    static QString superuser() { return QStringLiteral("postgres"); }
    // The operating-system user the server runs as.
    uid_t serverUserId() const { return uid_; }
    // The id of the running server's main process, from its lock file; 0 when stopped.
    qint64 serverProcessId() const;

    // A libpq connection string for the superuser on that database.
    QString connectionString(const QString& database) const;
    // Makes a new, empty database and returns a connection string for it.
    QString createDatabase();
    // Runs one SQL statement as the superuser; returns the first value of the first row
    // (empty when there is none). Throws std::runtime_error with the server's text.
    QString runSql(const QString& sql, const QString& database = QStringLiteral("postgres"));

    // Makes a login that must give `password` to connect (the other logins need none),
    // allowed to connect to every database.
    void createLoginWithPassword(const QString& role, const QString& password);

    // Stops the server (fast: open sessions are ended) and starts it again on the same
    // folder and socket.
    void restart();
    // The two halves of a restart, for what must happen while the server is away.
    void stop();
    void start();

private:
    QTemporaryDir dir_;
    QString binaries_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    bool dropPrivileges_ = false;
    std::unique_ptr<QProcess> server_;
    int databases_ = 0;

    void runTool(const QString& program, const QStringList& arguments);
    void prepareProcess(QProcess& process) const;
};

// The one server of a test program: started at its first use and stopped after the last
// test, also when tests failed.
TestPostgresServer& sharedPostgresServer();

} // namespace px
