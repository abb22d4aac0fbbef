/*
 * Runs SQLite through the engine interfaces. Each SqliteStatement owns one prepared sqlite3_stmt,
 * which it finalizes when destroyed. Any failing call becomes a DataError that carries SQLite's
 * message and extended error code. The dialect has no state, so all engines share one static
 * instance.
 */
#include "SqliteEngine.h"

#include "DataError.h"

#include <sqlite3.h>

namespace px {

namespace {
// Reads the connection's latest error, so it must run right after the failing call, before another
// call on db can replace that error.
[[noreturn]] void fail(sqlite3* db) {
    throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

class SqliteDialect : public SqlDialect {
public:
    QString beginWrite() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // The file's texts have no collation of their own: IS compares them byte for byte.
    QString storedUnchanged(const QString& quotedColumn, bool) const override {
        return quotedColumn + QStringLiteral(" IS ?");
    }
    // A failed statement undoes itself only.
    bool failedStatementEndsTransaction() const override { return false; }
    // Empty, because SQLite keeps the last inserted id itself; callers read it through
    // lastInsertRowid().
    QString returningRowids() const override { return {}; }
};
} // namespace

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray utf8 = sql.toUtf8();
    // Passing the byte length means the text needs no terminator. On failure this throws from the
    // constructor.
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK)
        fail(db);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::check(int rc) const {
    if (rc != SQLITE_OK)
        fail(db_);
}

void SqliteStatement::bindNull(int index) {
    check(sqlite3_bind_null(stmt_, index));
}
void SqliteStatement::bindInteger(int index, qint64 value) {
    check(sqlite3_bind_int64(stmt_, index, value));
}
void SqliteStatement::bindReal(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value));
}
void SqliteStatement::bindText(int index, QByteArrayView utf8) {
    // An empty view may have a null data pointer, and SQLite would bind a null pointer as SQL
    // NULL. Passing "" instead keeps the value an empty text. SQLITE_TRANSIENT makes SQLite copy
    // the bytes before the call returns.
    check(sqlite3_bind_text(stmt_, index, utf8.data() ? utf8.data() : "", int(utf8.size()),
                            SQLITE_TRANSIENT));
}
void SqliteStatement::bindTextInPlace(int index, QByteArrayView utf8) {
    // SQLITE_STATIC makes SQLite use the caller's bytes in place, so they must stay alive until
    // the statement has run.
    check(sqlite3_bind_text(stmt_, index, utf8.data() ? utf8.data() : "", int(utf8.size()),
                            SQLITE_STATIC));
}
void SqliteStatement::bindBlob(int index, QByteArrayView bytes) {
    // As with text, "" stands in for a null pointer, so an empty blob stays a zero-length blob and
    // not NULL.
    check(sqlite3_bind_blob(stmt_, index, bytes.data() ? bytes.data() : "", int(bytes.size()),
                            SQLITE_TRANSIENT));
}

int SqliteStatement::parameterIndex(const QString& name) const {
    // The temporary UTF-8 array lives until the call returns. SQLite returns 0 when no parameter
    // has this name.
    return sqlite3_bind_parameter_index(stmt_, name.toUtf8().constData());
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Message and code are read before sqlite3_reset, which could change the connection's error
    // state. The reset leaves the statement ready to step again after the throw.
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    const int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    throw DataError(message, code);
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset keeps bound values, so clearing them here is what leaves every parameter
    // unbound (NULL).
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::columnCount() {
    return sqlite3_column_count(stmt_);
}
QString SqliteStatement::columnName(int column) {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

Row::Kind SqliteStatement::kind(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return Row::Kind::Null;
    case SQLITE_INTEGER:
        return Row::Kind::Integer;
    case SQLITE_FLOAT:
        return Row::Kind::Real;
    case SQLITE_BLOB:
        return Row::Kind::Blob;
    default:
        // SQLITE_TEXT lands here.
        return Row::Kind::Text;
    }
}
qint64 SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}
double SqliteStatement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}
QByteArrayView SqliteStatement::bytes(int column) const {
    // The text is asked for first: it stays valid once sqlite3_column_bytes has counted it.
    const char* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return {data, sqlite3_column_bytes(stmt_, column)};
}

void SqliteStatement::readCells(Row::Builder& builder, int firstColumn, int count) const {
    for (int c = 0; c < count; ++c) {
        // c numbers the builder's columns from 0, while sc is the matching statement column,
        // shifted by firstColumn.
        const int sc = firstColumn + c;
        switch (sqlite3_column_type(stmt_, sc)) {
        case SQLITE_NULL:
            builder.setNull(c);
            break;
        case SQLITE_INTEGER:
            builder.setInteger(c, sqlite3_column_int64(stmt_, sc));
            break;
        case SQLITE_FLOAT:
            builder.setReal(c, sqlite3_column_double(stmt_, sc));
            break;
        case SQLITE_BLOB: {
            const QByteArrayView b = bytes(sc);
            builder.setBlob(c, b.data(), int(b.size()));
            break;
        }
        default: {
            const QByteArrayView b = bytes(sc);
            builder.setText(c, b.data(), int(b.size()));
        }
        }
    }
}

std::unique_ptr<EngineStatement> SqliteEngine::prepare(const QString& sql) {
    return std::make_unique<SqliteStatement>(db_, sql);
}

qint64 SqliteEngine::changes() const {
    // Counts only the most recent INSERT, UPDATE or DELETE on this connection that ran to
    // completion.
    return sqlite3_changes64(db_);
}

qint64 SqliteEngine::lastInsertRowid() const {
    return sqlite3_last_insert_rowid(db_);
}

bool SqliteEngine::inTransaction() const {
    // SQLite leaves autocommit mode while a transaction is open, including one that has failed and
    // waits for its rollback.
    return sqlite3_get_autocommit(db_) == 0;
}

const SqlDialect& SqliteEngine::dialect() const {
    static const SqliteDialect dialect;
    return dialect;
}

} // namespace px
