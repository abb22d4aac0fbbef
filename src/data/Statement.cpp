#include "Statement.h"

#include "DataError.h"
#include "Row.h"

#include <sqlite3.h>

namespace px {

namespace {
[[noreturn]] void fail(sqlite3* db) {
    throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}
} // namespace

Statement::Statement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt_, nullptr) != SQLITE_OK)
        fail(db);
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::bind(int index, const QVariant& value) {
    int rc = SQLITE_OK;
    switch (storageKind(value)) {
    case Row::Kind::Null:
        rc = sqlite3_bind_null(stmt_, index);
        break;
    case Row::Kind::Integer:
        rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
        break;
    case Row::Kind::Real:
        rc = sqlite3_bind_double(stmt_, index, value.toDouble());
        break;
    case Row::Kind::Text: {
        const QByteArray utf8 = value.toString().toUtf8();
        rc = sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case Row::Kind::Blob: {
        const QByteArray bytes = value.toByteArray();
        rc =
            sqlite3_bind_blob(stmt_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        fail(db_);
}

void Statement::bind(int index, const Row& row, int column) {
    int rc = SQLITE_OK;
    const QByteArrayView bytes = row.bytes(column);
    switch (row.kind(column)) {
    case Row::Kind::Null:
        rc = sqlite3_bind_null(stmt_, index);
        break;
    case Row::Kind::Integer:
        rc = sqlite3_bind_int64(stmt_, index, row.integer(column));
        break;
    case Row::Kind::Real:
        rc = sqlite3_bind_double(stmt_, index, row.real(column));
        break;
    case Row::Kind::Text:
        rc = sqlite3_bind_text(stmt_, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    case Row::Kind::Blob:
        rc = sqlite3_bind_blob(stmt_, index, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK)
        fail(db_);
}

void Statement::bind(const QString& name, const QVariant& value) {
    const int index = sqlite3_bind_parameter_index(stmt_, name.toUtf8().constData());
    if (index == 0)
        throw DataError(QStringLiteral("Parameter '%1' not found").arg(name));
    bind(index, value);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    const int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(stmt_);
    throw DataError(message, code);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}
QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}
int Statement::columnType(int column) const {
    return sqlite3_column_type(stmt_, column);
}
qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}
double Statement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}
const char* Statement::textData(int column) const {
    return reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
}
int Statement::textSize(int column) const {
    return sqlite3_column_bytes(stmt_, column);
}
QString Statement::text(int column) const {
    return QString::fromUtf8(textData(column), textSize(column));
}

QVariant Statement::value(int column) const {
    switch (columnType(column)) {
    case SQLITE_INTEGER:
        return QVariant(integer(column));
    case SQLITE_FLOAT:
        return QVariant(real(column));
    case SQLITE_NULL:
        return {};
    default:
        return QVariant(text(column));
    }
}

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString quoteIdentifiers(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names)
        quoted << quoteIdentifier(n);
    return quoted.join(QLatin1String(", "));
}

} // namespace px
