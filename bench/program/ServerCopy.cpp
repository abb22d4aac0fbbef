/*
 * Makes and times PostgreSQL copies of the benchmark files. serverCopyOf loads a whole file into a
 * new database on one shared throwaway server and remembers the result per file path, so later
 * calls for the same file reuse that database. The two copy entry points read the CSV header and
 * create a fresh table, either of plain text columns or of the People table's shape. They then
 * time an external psql \copy into it through psqlCopy, which is the only step that is timed.
 */
#include "ServerCopy.h"

#include "TestPostgresServer.h"
#include "data/Statement.h"
#include "data/postgres/FileToServer.h"
#include "data/postgres/PgConnection.h"
#include "data/postgres/PgEngine.h"
#include "data/postgres/ServerSchema.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <map>
#include <memory>
#include <stdexcept>

namespace px::bench {

namespace {

// A function-local static, so the server is built on the first call and destroyed with the other
// statics when the program exits.
TestPostgresServer& benchServer() {
    static TestPostgresServer server;
    return server;
}

} // namespace

bool onServer() {
    // Only the exact value "1" turns server mode on; an unset variable or any other value leaves
    // the benchmarks on the file.
    return qEnvironmentVariable("PELLUCOR_BENCH_SERVER") == QLatin1String("1");
}

QString serverCopyOf(const QString& filePath) {
    // The cache lives for the whole process and maps each file path to its database. A path is
    // stored only after its copy and ANALYZE succeed, so if they throw, the next call builds a new
    // database.
    static std::map<QString, QString> copies;
    if (auto made = copies.find(filePath); made != copies.end())
        return made->second;
    const QString database = benchServer().createDatabase();
    PgEngine engine(std::make_unique<PgConnection>(database));
    createServerDatabase(engine.connection(), [&] { copyFileToServer(filePath, engine); });
    // Gathers planner statistics on the freshly loaded tables, so timed queries are not planned
    // blind.
    engine.connection().exec(QStringLiteral("ANALYZE"));
    copies[filePath] = database;
    return database;
}

namespace {

QStringList csvHeader(const QString& csvPath) {
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly))
        throw std::runtime_error("the CSV file cannot be read");
    QStringList names;
    // Takes the first line, trims it and splits it at every comma, then drops the double quotes.
    // For example, "Name","Email" followed by CR LF gives Name and Email.
    for (const QByteArray& name : csv.readLine().trimmed().split(','))
        names << QString::fromUtf8(name).remove(QLatin1Char('"'));
    return names;
}

QString newTableName() {
    // The counter counts up for the whole process (contacts_copy_1, contacts_copy_2, and so on),
    // so repeated copies into the same database never meet an existing table.
    static int made = 0;
    return QStringLiteral("contacts_copy_%1").arg(++made);
}

// Times psql copying the file into `table`, its columns named in the file's order.
Seconds psqlCopy(const QString& csvPath, const QString& database, const QString& table,
                 const QStringList& columns) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("psql"));
    if (tool.isEmpty())
        throw std::runtime_error("psql is not installed");
    QProcess p;
    // Built before psql starts, with the getrusage selector for child processes, so the time taken
    // covers the psql run.
    const Stopwatch watch(RUSAGE_CHILDREN);
    // --no-psqlrc keeps a user's start-up file out of the run. ON_ERROR_STOP=1 makes a failed copy
    // end psql with a non-zero exit code, which the check below relies on. \copy is read by psql
    // on the client side.
    p.start(tool, {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"),
                   QStringLiteral("--set=ON_ERROR_STOP=1"), QStringLiteral("--dbname=") + database,
                   QStringLiteral("--command=\\copy %1 (%2) FROM '%3' WITH (FORMAT csv, "
                                  "HEADER true)")
                       .arg(table, quoteIdentifiers(columns), csvPath)});
    // A timeout of -1 waits as long as the copy takes.
    p.waitForFinished(-1);
    const Seconds took = watch.elapsed();
    if (p.exitCode() != 0)
        throw std::runtime_error("psql could not copy the file: " +
                                 p.readAllStandardError().toStdString());
    return took;
}

} // namespace

Seconds psqlCopyOnce(const QString& csvPath, const QString& database) {
    const QStringList columns = csvHeader(csvPath);
    QStringList declared;
    for (const QString& name : columns)
        declared << quoteIdentifier(name) + QStringLiteral(" text");
    const QString table = newTableName();
    PgConnection(database).exec(
        QStringLiteral("CREATE TABLE %1 (%2)").arg(table, declared.join(QLatin1String(", "))));
    return psqlCopy(csvPath, database, table, columns);
}

Seconds psqlCopyIntoContactsOnce(const QString& csvPath, const QString& database,
                                 const QStringList& fields) {
    const QStringList header = csvHeader(csvPath);
    // Each CSV column needs exactly one entry in fields, empty or not.
    if (header.size() != fields.size())
        throw std::runtime_error("the CSV file is not a contacts file");
    const QString table = newTableName();
    PgConnection server(database);
    // LIKE with INCLUDING ALL gives the new table the People table's columns together with its
    // defaults, constraints and indexes, so the copy pays for the same checks and index updates
    // the import would.
    server.exec(QStringLiteral("CREATE TABLE %1 (LIKE \"People\" INCLUDING ALL)").arg(table));
    // A column the import leaves out gets a text column of its own.
    QStringList columns;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].isEmpty()) {
            // The column's index keeps the name unique. For example, fields Name, empty, Email
            // give the columns Name, skipped_1 and Email.
            columns << QStringLiteral("skipped_%1").arg(i);
            server.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 text")
                            .arg(table, quoteIdentifier(columns.last())));
        } else {
            columns << fields[i];
        }
    }
    return psqlCopy(csvPath, database, table, columns);
}

} // namespace px::bench
