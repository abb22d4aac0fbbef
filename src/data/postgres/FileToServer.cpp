/*
 * Copies each table the schema names from a SQLite file, opened read-only, into the server. Each
 * table is emptied first. The file's rows are then streamed through one COPY in batches. Finally,
 * each auto-increment column's sequence is moved past the largest key copied. A file that cannot
 * be opened throws before any table is touched.
 */
#include "FileToServer.h"

#include "PgConnection.h"
#include "PgCopy.h"
#include "PgEngine.h"
#include "data/DataError.h"
#include "data/Schema.h"
#include "data/Statement.h"

#include <QFile>
#include <memory>
#include <sqlite3.h>

namespace px {

namespace {

// Rows sent to the server in one COPY.
constexpr int kRowsPerWrite = 20000;

void copyTable(sqlite3* file, PgEngine& engine, const TableDef& table) {
    const QStringList fields = table.fieldNames();
    // Emptied first, so the file's rows replace whatever is there, starting rows included.
    engine.run(QStringLiteral("TRUNCATE %1").arg(quoteIdentifier(table.name)));
    PgCopy copy(engine, table.name, QString(), fields);
    // In the file's order: a table without a counter numbers its rows as they come.
    Statement rows(file, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                             .arg(quoteIdentifiers(fields), quoteIdentifier(table.name)));
    int waiting = 0;
    while (rows.step()) {
        for (int c = 0; c < int(fields.size()); ++c) {
            // Each value is sent by the kind it holds in the file, not by the field's declared
            // type.
            switch (rows.kind(c)) {
            case Row::Kind::Null:
                copy.addNull();
                break;
            case Row::Kind::Integer:
                copy.addInteger(rows.integer(c));
                break;
            case Row::Kind::Real:
                copy.addReal(rows.real(c));
                break;
            case Row::Kind::Text:
            case Row::Kind::Blob:
                copy.addText(QByteArrayView(rows.textData(c), rows.textSize(c)));
                break;
            }
        }
        copy.endRow();
        // Every kRowsPerWrite rows the buffered rows are sent, so rows go out in batches rather
        // than all at the end.
        if (++waiting == kRowsPerWrite) {
            copy.write();
            waiting = 0;
        }
    }
    // Sends the rows left after the last full batch.
    copy.write();
    // If the largest key is 41, the sequence is set to 42 with is_called false, so the next insert
    // gets 42. An empty table gives 1.
    for (const FieldDef& field : table.fields)
        if (field.type == FieldType::AutoIncrement)
            engine.connection().exec(
                QStringLiteral("SELECT setval(pg_get_serial_sequence($1, $2), "
                               "coalesce(max(%1), 0) + 1, false) FROM %2")
                    .arg(quoteIdentifier(field.name), quoteIdentifier(table.name)),
                {quoteIdentifier(table.name), field.name});
}

} // namespace

void copyFileToServer(const QString& path, PgEngine& engine) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open_v2(QFile::encodeName(path).constData(), &opened,
                                       SQLITE_OPEN_READONLY, nullptr);
    // Owns the handle from here, so it is closed on every path, including a failed open; the error
    // text is read from it before that.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> file(opened, &sqlite3_close);
    if (status != SQLITE_OK)
        throw DataError(QStringLiteral("The database file '%1' cannot be read: %2")
                            .arg(path, QString::fromUtf8(sqlite3_errmsg(opened))));
    for (const TableDef& table : schemaTables())
        copyTable(file.get(), engine, table);
}

} // namespace px
