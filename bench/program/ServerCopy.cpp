#include "ServerCopy.h"

#include "TestPostgresServer.h"
#include "data/DataError.h"
#include "data/Schema.h"
#include "data/Statement.h"
#include "data/postgres/PgConnection.h"
#include "data/postgres/ServerSchema.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace px::bench {

namespace {

TestPostgresServer& benchServer() {
    static TestPostgresServer server;
    return server;
}

// A cell in COPY's text form.
void appendCell(QByteArray& line, const Statement& row, int column) {
    switch (row.kind(column)) {
    case Row::Kind::Null:
        line += "\\N";
        return;
    case Row::Kind::Integer:
        line += QByteArray::number(row.integer(column));
        return;
    case Row::Kind::Real:
        line += QByteArray::number(row.real(column), 'g', 17);
        return;
    case Row::Kind::Text:
    case Row::Kind::Blob:
        break;
    }
    const QByteArrayView bytes(row.textData(column), row.textSize(column));
    for (const char c : bytes) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += c;
        }
    }
}

void copyTable(sqlite3* file, PGconn* server, const TableDef& table) {
    const QString columns = quoteIdentifiers(table.fieldNames());
    Statement rows(file,
                   QStringLiteral("SELECT %1 FROM %2").arg(columns, quoteIdentifier(table.name)));
    PGresult* start = PQexec(server, QStringLiteral("COPY %1 (%2) FROM STDIN")
                                         .arg(quoteIdentifier(table.name), columns)
                                         .toUtf8()
                                         .constData());
    const bool copying = PQresultStatus(start) == PGRES_COPY_IN;
    PQclear(start);
    if (!copying)
        throw std::runtime_error(PQerrorMessage(server));
    QByteArray chunk;
    const int count = int(table.fields.size());
    while (rows.step()) {
        for (int c = 0; c < count; ++c) {
            if (c > 0)
                chunk += '\t';
            appendCell(chunk, rows, c);
        }
        chunk += '\n';
        if (chunk.size() > (1 << 20)) {
            PQputCopyData(server, chunk.constData(), int(chunk.size()));
            chunk.clear();
        }
    }
    if (!chunk.isEmpty())
        PQputCopyData(server, chunk.constData(), int(chunk.size()));
    PQputCopyEnd(server, nullptr);
    PGresult* end = PQgetResult(server);
    const bool copied = PQresultStatus(end) == PGRES_COMMAND_OK;
    PQclear(end);
    while (PGresult* more = PQgetResult(server))
        PQclear(more);
    if (!copied)
        throw std::runtime_error(PQerrorMessage(server));
}

} // namespace

bool onServer() {
    return qEnvironmentVariable("PELLUCOR_BENCH_SERVER") == QLatin1String("1");
}

QString serverCopyOf(const QString& filePath) {
    static std::map<QString, QString> copies;
    if (auto made = copies.find(filePath); made != copies.end())
        return made->second;
    const QString database = benchServer().createDatabase();
    PgConnection server(database);
    createServerDatabase(server);
    sqlite3* file = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(filePath).constData(), &file, SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(file);
        throw std::runtime_error("the benchmark file cannot be read");
    }
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(file, &sqlite3_close);
    for (const TableDef& table : schemaTables()) {
        // The file holds the starting rows too.
        server.exec(QStringLiteral("TRUNCATE %1").arg(quoteIdentifier(table.name)));
        copyTable(file, server.handle(), table);
        for (const FieldDef& field : table.fields)
            if (field.type == FieldType::AutoIncrement)
                server.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence($1, $2), "
                                           "coalesce(max(%1), 0) + 1, false) FROM %2")
                                .arg(quoteIdentifier(field.name), quoteIdentifier(table.name)),
                            {quoteIdentifier(table.name), field.name});
    }
    server.exec(QStringLiteral("ANALYZE"));
    copies[filePath] = database;
    return database;
}

namespace {

QStringList csvHeader(const QString& csvPath) {
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly))
        throw std::runtime_error("the CSV file cannot be read");
    QStringList names;
    for (const QByteArray& name : csv.readLine().trimmed().split(','))
        names << QString::fromUtf8(name).remove(QLatin1Char('"'));
    return names;
}

QString newTableName() {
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
    const Stopwatch watch(RUSAGE_CHILDREN);
    p.start(tool, {QStringLiteral("--no-psqlrc"), QStringLiteral("--quiet"),
                   QStringLiteral("--set=ON_ERROR_STOP=1"), QStringLiteral("--dbname=") + database,
                   QStringLiteral("--command=\\copy %1 (%2) FROM '%3' WITH (FORMAT csv, "
                                  "HEADER true)")
                       .arg(table, quoteIdentifiers(columns), csvPath)});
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
    if (header.size() != fields.size())
        throw std::runtime_error("the CSV file is not a contacts file");
    const QString table = newTableName();
    PgConnection server(database);
    server.exec(QStringLiteral("CREATE TABLE %1 (LIKE \"People\" INCLUDING ALL)").arg(table));
    // A column the import leaves out gets a text column of its own.
    QStringList columns;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].isEmpty()) {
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
