/*
 * Runs a private PostgreSQL server for tests. The constructor finds the newest installed server
 * programs, makes a temporary folder (given to the 'postgres' user when running as root), runs
 * initdb and starts postgres listening only on a Unix socket in that folder. Each child process
 * goes through prepareProcess, which changes its user and makes it die with the test program.
 * runSql, createDatabase and createLoginWithPassword each connect over that socket; stop ends the
 * server with pg_ctl, and restart stops and starts it again.
 */
#include "TestPostgresServer.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QVersionNumber>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <grp.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace px {

namespace {

// The server and connectionString both use it, so the socket file is .s.PGSQL.5432 in the folder.
constexpr int kPort = 5432; // names the socket file only: the socket folder is ours alone
// Bounds each tool run, the wait for the server to answer and the wait for it to stop.
constexpr int kStartSeconds = 60;

// Marked noreturn, so a function may end in fail without returning a value, as serverBinaries
// does.
[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

// The newest installed server's programs, such as /usr/lib/postgresql/15/bin.
QString serverBinaries() {
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compares as version numbers, not text, so 9.6 sorts before 15.
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) {
        return QVersionNumber::fromString(a) < QVersionNumber::fromString(b);
    });
    // From the newest down, the first version with all three programs wins.
    for (auto v = versions.crbegin(); v != versions.crend(); ++v) {
        const QString bin = root.filePath(*v + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) &&
            QFile::exists(bin + QStringLiteral("/pg_ctl")) &&
            QFile::exists(bin + QStringLiteral("/postgres")))
            return bin;
    }
    fail(QStringLiteral("The PostgreSQL server programs (initdb, pg_ctl, postgres) were not found "
                        "in /usr/lib/postgresql/<version>/bin: run scripts/install-deps.sh."));
}

// A value of a libpq connection string, quoted.
QString quoted(const QString& value) {
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again: it's becomes 'it\'s'.
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

} // namespace

TestPostgresServer::TestPostgresServer()
    : dir_((geteuid() == 0 ? QStringLiteral("/tmp") : QDir::tempPath()) +
           QStringLiteral("/pxpg-XXXXXX")),
      binaries_(serverBinaries()) {
    if (!dir_.isValid())
        fail(QStringLiteral("No temporary folder for the test server: ") + dir_.errorString());
    // The socket's full path must fit in a sockaddr_un.
    if (folder().toUtf8().size() > 80)
        fail(QStringLiteral("The test server's folder path is too long for a socket: ") + folder());
    uid_ = geteuid();
    gid_ = getegid();
    // The PostgreSQL server refuses to run as root, so the tools and server run as 'postgres', and
    // the folder must be theirs before initdb writes into it.
    if (uid_ == 0) {
        const passwd* user = getpwnam("postgres");
        if (!user)
            fail(QStringLiteral("The test server cannot run as root and the system user "
                                "'postgres' is missing: run scripts/install-deps.sh."));
        uid_ = user->pw_uid;
        gid_ = user->pw_gid;
        dropPrivileges_ = true;
        if (chown(QFile::encodeName(folder()).constData(), uid_, gid_) != 0)
            fail(QStringLiteral("Could not give the test server's folder to 'postgres'."));
    }
    // The data folder must exist before start; initdb makes it with these settings.
    runTool(QStringLiteral("initdb"),
            {QStringLiteral("--pgdata=") + dataFolder(),
             QStringLiteral("--username=") + superuser(),
             // Only the folder's owner (and root) can reach the socket.
             QStringLiteral("--auth=trust"), QStringLiteral("--encoding=UTF8"),
             QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")});
    start();
}

// A destructor must not throw, so a failed stop is printed and the process is killed instead.
TestPostgresServer::~TestPostgresServer() {
    try {
        stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The test server did not stop: %s\n", e.what());
        if (server_) {
            server_->kill();
            server_->waitForFinished(5000);
        }
    }
}

QString TestPostgresServer::dataFolder() const {
    return folder() + QStringLiteral("/data");
}

// The first line of postmaster.pid holds the server's process id; 0 when the file cannot be
// opened, as once the server has stopped.
qint64 TestPostgresServer::serverProcessId() const {
    QFile lock(dataFolder() + QStringLiteral("/postmaster.pid"));
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    return lock.readLine().trimmed().toLongLong();
}

// A host that is a folder makes libpq connect through the Unix socket there.
QString TestPostgresServer::connectionString(const QString& database) const {
    return QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
        .arg(quoted(folder()))
        .arg(kPort)
        .arg(quoted(superuser()), quoted(database));
}

QString TestPostgresServer::createDatabase() {
    // Names run t1, t2 and on from this object's counter, so each call makes a new database.
    const QString name = QStringLiteral("t%1").arg(++databases_);
    runSql(QStringLiteral("CREATE DATABASE ") + name);
    return connectionString(name);
}

// Each call opens its own connection; only the first column of the first row comes back, empty for
// commands that return no rows.
QString TestPostgresServer::runSql(const QString& sql, const QString& database) {
    std::unique_ptr<PGconn, decltype(&PQfinish)> connection(
        PQconnectdb(connectionString(database).toUtf8().constData()), &PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK)
        fail(QString::fromUtf8(PQerrorMessage(connection.get())).trimmed());
    std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexec(connection.get(), sql.toUtf8().constData()), &PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(QString::fromUtf8(PQresultErrorMessage(result.get())).trimmed());
    if (PQntuples(result.get()) == 0 || PQnfields(result.get()) == 0)
        return {};
    return QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
}

void TestPostgresServer::createLoginWithPassword(const QString& role, const QString& password) {
    // Role and password go into the SQL text as given, so they must be valid as an identifier and
    // inside a quoted literal.
    runSql(QStringLiteral("SET password_encryption = 'scram-sha-256'; CREATE ROLE %1 LOGIN "
                          "PASSWORD '%2'")
               .arg(role, password));
    // The first line that matches decides: this login's line goes before the others.
    QFile hba(dataFolder() + QStringLiteral("/pg_hba.conf"));
    if (!hba.open(QIODevice::ReadOnly))
        fail(QStringLiteral("pg_hba.conf not read"));
    const QByteArray rules = hba.readAll();
    hba.close();
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("pg_hba.conf not written"));
    // For role clerk, the line local all clerk scram-sha-256 goes before the rules initdb wrote.
    hba.write(QStringLiteral("local all %1 scram-sha-256\n").arg(role).toUtf8() + rules);
    hba.close();
    runSql(QStringLiteral("SELECT pg_reload_conf()"));
    // The server reads the rules again a moment later: until then the login needs none.
    const QByteArray asRole =
        (connectionString(QStringLiteral("postgres")) + QStringLiteral(" user=") + role).toUtf8();
    // Polls up to 400 times, 25 ms apart, about ten seconds, until connecting as the role asks for
    // a password, the sign the new rules are read.
    for (int attempt = 0; attempt < 400; ++attempt) {
        std::unique_ptr<PGconn, decltype(&PQfinish)> probe(PQconnectdb(asRole.constData()),
                                                           &PQfinish);
        if (PQconnectionNeedsPassword(probe.get()))
            return;
        QThread::msleep(25);
    }
    fail(QStringLiteral("The server did not take the new login rules."));
}

void TestPostgresServer::restart() {
    stop();
    start();
}

// Every server program runs in the server's folder, as the server's user, and is told to
// stop when the test program dies, so that no server outlives a crashed test.
void TestPostgresServer::prepareProcess(QProcess& process) const {
    process.setWorkingDirectory(folder());
    const uid_t uid = uid_;
    const gid_t gid = gid_;
    const bool drop = dropPrivileges_;
    const pid_t parent = getpid();
    // Runs in the child after fork and before exec, so it captures plain values and leaves with
    // _exit.
    process.setChildProcessModifier([uid, gid, drop, parent] {
        // Supplementary groups and the group are changed while still root; after setuid the
        // process could no longer change them. Exit code 126 marks a failed change.
        if (drop && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            _exit(126);
        // Set after the change of user, which clears it.
        prctl(PR_SET_PDEATHSIG, SIGINT);
        // Had the test program died before prctl, the child would already have another parent and
        // never get the signal, so it leaves with 125.
        if (getppid() != parent)
            _exit(125);
    });
}

void TestPostgresServer::runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    prepareProcess(process);
    // Merged output lets a failure message show everything the tool printed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(binaries_ + QLatin1Char('/') + program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(kStartSeconds * 1000) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        fail(QStringLiteral("%1 failed (exit code %2): %3")
                 .arg(program)
                 .arg(process.exitCode())
                 .arg(QString::fromLocal8Bit(process.readAll()).trimmed()));
}

void TestPostgresServer::start() {
    server_ = std::make_unique<QProcess>();
    prepareProcess(*server_);
    const QString log = folder() + QStringLiteral("/server.log");
    // Appending keeps the log of every start, restarts included, in one file.
    server_->setStandardOutputFile(log, QIODevice::Append);
    server_->setStandardErrorFile(log, QIODevice::Append);
    // An empty listen_addresses turns TCP off; -k puts the socket in the folder.
    server_->start(binaries_ + QStringLiteral("/postgres"),
                   {QStringLiteral("-D"), dataFolder(), QStringLiteral("-k"), folder(),
                    QStringLiteral("-p"), QString::number(kPort), QStringLiteral("-c"),
                    QStringLiteral("listen_addresses="), QStringLiteral("-c"),
                    // Nothing here must survive a crash of the machine.
                    QStringLiteral("fsync=off"), QStringLiteral("-c"),
                    QStringLiteral("full_page_writes=off"), QStringLiteral("-c"),
                    QStringLiteral("synchronous_commit=off"), QStringLiteral("-c"),
                    QStringLiteral("shared_buffers=16MB")});
    if (!server_->waitForStarted())
        fail(QStringLiteral("The test server did not start: ") + server_->errorString());
    const QByteArray probe = connectionString(QStringLiteral("postgres")).toUtf8();
    // Pings every 100 ms; the log becomes the failure text when the process ends or after
    // kStartSeconds.
    for (int waited = 0; PQping(probe.constData()) != PQPING_OK; waited += 100) {
        if (server_->waitForFinished(100) || waited > kStartSeconds * 1000) {
            QFile file(log);
            file.open(QIODevice::ReadOnly);
            fail(QStringLiteral("The test server did not start: ") +
                 QString::fromLocal8Bit(file.readAll()).trimmed());
        }
    }
}

void TestPostgresServer::stop() {
    if (!server_)
        return;
    // Fast mode ends open sessions and shuts down cleanly; --wait returns once the server is down.
    if (!server_->waitForFinished(0))
        runTool(QStringLiteral("pg_ctl"),
                {QStringLiteral("stop"), QStringLiteral("--pgdata=") + dataFolder(),
                 QStringLiteral("--mode=fast"), QStringLiteral("--wait")});
    // Waits for the process itself before dropping the QProcess that owns it.
    server_->waitForFinished(kStartSeconds * 1000);
    server_.reset();
}

} // namespace px
