/*
 * Creates a new database file under a temporary name ending in ".new" and renames it onto the
 * requested path only once it is complete. It fills the file in one transaction: the schema's
 * tables and indexes, a PxMeta table holding the schema version and a password verifier, then the
 * initial rows. The helpers turn schema definitions into SQL, and run prepares, binds and executes
 * each statement. A DataError while building closes the handle and deletes the temporary file
 * before it is rethrown.
 */
#include "DatabaseFile.h"

#include "DataError.h"
#include "PasswordVerifier.h"
#include "Schema.h"
#include "SchemaStatements.h"
#include "Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace px {

namespace {

// Handed to createTableStatement. Text falls through to the size test at the end, so a Text field
// of size 40 becomes VARCHAR(40) and one of size 0 becomes TEXT.
QString columnType(const FieldDef& f) {
    switch (f.type) {
    case FieldType::AutoIncrement:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Integer:
        return QStringLiteral("INTEGER");
    case FieldType::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldType::DateTime:
        return QStringLiteral("DATETIME");
    case FieldType::Text:
        break;
    }
    return f.size > 0 ? QStringLiteral("VARCHAR(%1)").arg(f.size) : QStringLiteral("TEXT");
}

// One "?" per field, so each row of values binds by position: three fields give "VALUES (?, ?,
// ?)".
QString insertRow(const InitialRows& rows) {
    QStringList marks;
    for (qsizetype i = 0; i < rows.fields.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteIdentifier(rows.table), quoteIdentifiers(rows.fields),
             marks.join(QLatin1String(", ")));
}

void run(sqlite3* db, const QString& sql, const QVariantList& values = {}) {
    Statement s(db, sql);
    // The engine numbers placeholders from 1, hence i + 1.
    for (int i = 0; i < values.size(); ++i)
        s.bind(i + 1, values[i]);
    s.exec();
}

} // namespace

void createDatabase(const QString& path, const QString& password) {
    if (QFileInfo::exists(path))
        throw DataError(QStringLiteral("'%1' already exists; it is left as it is.").arg(path));
    // The engine would only say it is "unable to open database file".
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw DataError(QStringLiteral("Could not create '%1': the folder '%2' does not exist.")
                            .arg(path, QDir::toNativeSeparators(folder)));
    // Built under a temporary name and moved into place whole, so that a failure never
    // leaves a half-made database behind.
    const QString building = path + QStringLiteral(".new");
    // Clears a ".new" file left by an earlier failed run, which would otherwise make the CREATE
    // TABLE statements below fail on tables that already exist.
    QFile::remove(building);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(building).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // The message is read before sqlite3_close because closing frees the handle that owns it.
        // A failed open can still return a handle, and that handle must be closed.
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        throw DataError(QStringLiteral("Could not create '%1': %2").arg(path, message));
    }
    try {
        // Set before BEGIN because the journal mode cannot be switched to WAL inside a
        // transaction.
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        run(db, QStringLiteral("BEGIN"));
        for (const TableDef& t : schemaTables())
            run(db, createTableStatement(t, columnType));
        for (const IndexDef& index : schemaIndexes())
            run(db, createIndexStatement(index));
        run(db, QStringLiteral("CREATE TABLE PxMeta (Name TEXT PRIMARY KEY, Value TEXT)"));
        run(db, QStringLiteral("INSERT INTO PxMeta (Name, Value) VALUES (?, ?)"),
            {QStringLiteral("SchemaVersion"), QString::number(kSchemaVersion)});
        run(db, QStringLiteral("INSERT INTO PxMeta (Name, Value) VALUES (?, ?)"),
            {QStringLiteral("PasswordVerifier"),
             QString::fromLatin1(makePasswordVerifier(password))});
        for (const InitialRows& rows : initialRows())
            for (const QVariantList& values : rows.rows)
                run(db, insertRow(rows), values);
        run(db, QStringLiteral("COMMIT"));
    } catch (const DataError&) {
        sqlite3_close(db);
        QFile::remove(building);
        throw;
    }
    sqlite3_close(db);
    // QFile::rename does not overwrite, so a file that appeared at `path` after the check above is
    // left alone and creation fails.
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        throw DataError(QStringLiteral("Could not create '%1'.").arg(path));
    }
}

} // namespace px
