/*
 * Statement forwards every bind, step and read to an EngineStatement. That statement comes from
 * the connection's engine, or is fixed to SQLite when a raw handle is given. On the way in and
 * out, Statement converts between QVariant or Row cells and the engine's kinds. Also here are
 * identifier quoting and the SqlEngine members shared by every engine: transactions, run, and
 * insertRows. insertRows finds the rowids of inserted rows either from the last insert rowid or
 * from a returned result.
 */
#include "Statement.h"

#include "Connection.h"
#include "DataError.h"
#include "SqlEngine.h"
#include "SqliteEngine.h"

#include <algorithm>

namespace px {

Statement::Statement(const Connection& connection, const QString& sql)
    : engine_(connection.engine().prepare(sql)) {}

Statement::Statement(sqlite3* db, const QString& sql)
    : engine_(std::make_unique<SqliteStatement>(db, sql)) {}

Statement::~Statement() = default;

// storageKind decides the kind. Text is bound as a fresh UTF-8 copy of the QString, so the
// engine's bindText receives bytes that outlive this call's temporary only as far as bindText
// itself keeps them.
void Statement::bind(int index, const QVariant& value) {
    switch (storageKind(value)) {
    case Row::Kind::Null:
        engine_->bindNull(index);
        break;
    case Row::Kind::Integer:
        engine_->bindInteger(index, value.toLongLong());
        break;
    case Row::Kind::Real:
        engine_->bindReal(index, value.toDouble());
        break;
    case Row::Kind::Text:
        engine_->bindText(index, value.toString().toUtf8());
        break;
    case Row::Kind::Blob:
        engine_->bindBlob(index, value.toByteArray());
        break;
    }
}

// Binds the stored bytes directly instead of going through QString, so a cell that is not valid
// UTF-8 is bound unchanged.
void Statement::bind(int index, const Row& row, int column) {
    switch (row.kind(column)) {
    case Row::Kind::Null:
        engine_->bindNull(index);
        break;
    case Row::Kind::Integer:
        engine_->bindInteger(index, row.integer(column));
        break;
    case Row::Kind::Real:
        engine_->bindReal(index, row.real(column));
        break;
    case Row::Kind::Text:
        engine_->bindText(index, row.bytes(column));
        break;
    case Row::Kind::Blob:
        engine_->bindBlob(index, row.bytes(column));
        break;
    }
}

void Statement::bindTextInPlace(int index, QByteArrayView utf8) {
    engine_->bindTextInPlace(index, utf8);
}

void Statement::bind(const QString& name, const QVariant& value) {
    const int index = engine_->parameterIndex(name);
    // The engine reports an unknown name as 0, which is never a valid 1-based index. Throwing here
    // names the missing parameter instead of failing on index 0.
    if (index == 0)
        throw DataError(QStringLiteral("Parameter '%1' not found").arg(name));
    bind(index, value);
}

bool Statement::step() {
    return engine_->step();
}

void Statement::reset() {
    engine_->reset();
}

int Statement::columnCount() const {
    return engine_->columnCount();
}
QString Statement::columnName(int column) const {
    return engine_->columnName(column);
}
Row::Kind Statement::kind(int column) const {
    return engine_->kind(column);
}
qint64 Statement::integer(int column) const {
    return engine_->integer(column);
}
double Statement::real(int column) const {
    return engine_->real(column);
}
const char* Statement::textData(int column) const {
    return engine_->bytes(column).data();
}
// Counts bytes, not characters: a two-byte UTF-8 letter adds 2.
int Statement::textSize(int column) const {
    return int(engine_->bytes(column).size());
}
QString Statement::text(int column) const {
    const QByteArrayView bytes = engine_->bytes(column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

// Blobs fall to the default branch and come back as a QString decoded from their bytes as UTF-8,
// not as a QByteArray.
QVariant Statement::value(int column) const {
    switch (kind(column)) {
    case Row::Kind::Integer:
        return QVariant(integer(column));
    case Row::Kind::Real:
        return QVariant(real(column));
    case Row::Kind::Null:
        return {};
    default:
        return QVariant(text(column));
    }
}

void Statement::readCells(Row::Builder& builder, int firstColumn, int count) const {
    engine_->readCells(builder, firstColumn, count);
}

sqlite3_stmt* Statement::handle() const {
    const auto* file = dynamic_cast<const SqliteStatement*>(engine_.get());
    return file ? file->handle() : nullptr;
}

// Doubles every embedded quote, then wraps the whole name in quotes: a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// For the names a and b, gives "a", "b".
QString quoteIdentifiers(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names)
        quoted << quoteIdentifier(n);
    return quoted.join(QLatin1String(", "));
}

void SqlEngine::beginWrite() {
    run(dialect().beginWrite());
}
void SqlEngine::commit() {
    run(QStringLiteral("COMMIT"));
}
void SqlEngine::rollback() {
    run(QStringLiteral("ROLLBACK"));
}
// Without a returned result, the rowids are counted down from the last insert rowid. For rows = 3
// and a last rowid of 10, the result is 8, 9, 10.
std::vector<qint64> SqlEngine::insertRows(Statement& statement, int rows) {
    std::vector<qint64> rowids;
    rowids.reserve(size_t(rows));
    // An empty suffix from the dialect sends the insert through exec and lastInsertRowid.
    // Otherwise each step yields one rowid in column 0.
    if (dialect().returningRowids().isEmpty()) {
        statement.exec();
        const qint64 last = lastInsertRowid();
        for (qint64 id = last - rows + 1; id <= last; ++id)
            rowids.push_back(id);
        return rowids;
    }
    while (statement.step())
        rowids.push_back(statement.integer(0));
    // The server numbers the rows of one statement upwards in their order.
    std::sort(rowids.begin(), rowids.end());
    return rowids;
}

std::unique_ptr<EngineCopy> SqlEngine::copyInto(const QString&, const QString&,
                                                const QStringList&) {
    return nullptr;
}

// Steps to the end, discarding any rows. The statement is released when the function returns.
void SqlEngine::run(const QString& sql) {
    std::unique_ptr<EngineStatement> statement = prepare(sql);
    while (statement->step()) {
    }
}

} // namespace px
