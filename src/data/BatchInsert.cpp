#include "BatchInsert.h"

#include "Connection.h"
#include "DataError.h"
#include "Schema.h"
#include "Statement.h"
#include "TableStore.h"

#include <QVariant>
#include <sqlite3.h>

namespace px {

namespace {

void run(Connection& connection, const char* sql) {
    Statement statement(connection.handle(), QString::fromLatin1(sql));
    statement.exec();
}

// Rows that go to the engine in one statement: each statement carries a fixed cost,
// which dominates a row of a few short texts.
constexpr int kRowsPerStatement = 64;

// The rows written are kept in blocks that grow from this size: a few rows cost little,
// many rows cost few allocations.
constexpr size_t kFirstBlockBytes = 64 * 1024;

QString insertSql(const QString& table, const QStringList& fields, int rows) {
    const TableDef* def = schemaTable(table);
    if (!def)
        throw DataError(QStringLiteral("Table '%1' not found").arg(table));
    QStringList names, marks;
    for (const QString& field : fields) {
        if (!def->field(field))
            throw DataError(QStringLiteral("%1: Field '%2' not found").arg(table, field));
        names << quoteIdentifier(field);
        marks << QStringLiteral("?");
    }
    const QString row = QLatin1Char('(') + marks.join(QLatin1String(", ")) + QLatin1Char(')');
    QStringList values;
    for (int i = 0; i < rows; ++i)
        values << row;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(quoteIdentifier(table), names.join(QLatin1String(", ")),
             values.join(QLatin1String(", ")));
}

} // namespace

BatchInsert::BatchInsert(Connection& connection, const QString& table, const QStringList& fields,
                         int rowsPerBatch)
    : connection_(connection), table_(table), store_(connection.store(table)),
      fieldCount_(int(fields.size())), rowsPerBatch_(std::max(1, rowsPerBatch)),
      insertOne_(std::make_unique<Statement>(connection.handle(), insertSql(table, fields, 1))),
      insertGroup_(std::make_unique<Statement>(connection.handle(),
                                               insertSql(table, fields, kRowsPerStatement))),
      builder_(int(store_.table().fields.size())), blocks_(built_, kFirstBlockBytes),
      valueOfColumn_(store_.table().fields.size(), -1) {
    for (int i = 0; i < fieldCount_; ++i)
        valueOfColumn_[size_t(store_.columnIndex(fields[i]))] = i;
    connection_.holdCheckpoints();
}

BatchInsert::~BatchInsert() {
    try {
        commit();
    } catch (const DataError&) {
        // Nothing to tell from a destructor; commit() was the caller's to call.
    }
    connection_.releaseCheckpoints();
}

void BatchInsert::add(const std::vector<BatchValue>& values) {
    if (int(values.size()) != fieldCount_)
        throw DataError(QStringLiteral("%1: %2 values for %3 fields")
                            .arg(table_)
                            .arg(values.size())
                            .arg(fieldCount_));
    for (const BatchValue& value : values) {
        waiting_.push_back(
            {value.kind, value.integer, value.real, qsizetype(text_.size()), value.text.size()});
        if (value.kind == BatchValue::Kind::Text)
            text_.append(value.text.data() ? value.text.data() : "", size_t(value.text.size()));
    }
    ++given_;
    if (waitingRows() >= size_t(kRowsPerStatement))
        writeWaiting();
}

void BatchInsert::flush() {
    writeWaiting();
}

void BatchInsert::bindRow(Statement& statement, int firstParameter, const Waiting* row) {
    sqlite3_stmt* handle = statement.handle();
    for (int i = 0; i < fieldCount_; ++i) {
        const Waiting& value = row[i];
        const int parameter = firstParameter + i;
        int rc = SQLITE_OK;
        switch (value.kind) {
        case BatchValue::Kind::Null:
            rc = sqlite3_bind_null(handle, parameter);
            break;
        case BatchValue::Kind::Integer:
            rc = sqlite3_bind_int64(handle, parameter, value.integer);
            break;
        case BatchValue::Kind::Real:
            rc = sqlite3_bind_double(handle, parameter, value.real);
            break;
        case BatchValue::Kind::Text:
            // Bound in place: text_ does not change while the statement runs.
            rc = sqlite3_bind_text(handle, parameter, text_.data() + value.offset, int(value.size),
                                   SQLITE_STATIC);
            break;
        }
        if (rc != SQLITE_OK)
            throw DataError(QString::fromUtf8(sqlite3_errmsg(connection_.handle())));
    }
}

void BatchInsert::writeWaiting() {
    if (waiting_.empty())
        return;
    if (sqlite3_get_autocommit(connection_.handle()))
        run(connection_, "BEGIN IMMEDIATE");
    bool written = false;
    if (waitingRows() == size_t(kRowsPerStatement)) {
        sqlite3_reset(insertGroup_->handle()); // every parameter is bound again below
        for (int r = 0; r < kRowsPerStatement; ++r)
            bindRow(*insertGroup_, r * fieldCount_ + 1, waitingRow(size_t(r)));
        try {
            insertGroup_->exec();
            // The rows of one statement get consecutive rowids, in order.
            rowsWritten(0, waitingRows(), sqlite3_last_insert_rowid(connection_.handle()));
            written = true;
        } catch (const DataError& error) {
            if (sqlite3_get_autocommit(connection_.handle()))
                failed(error, 0); // the engine rolled the whole batch back
            // Only the statement was undone: find the row at fault below.
        }
    }
    if (!written)
        writeOneByOne(0);
    waiting_.clear();
    text_.clear();
    if (uncommitted_ >= rowsPerBatch_)
        commit();
}

void BatchInsert::writeOneByOne(size_t from) {
    for (size_t r = from; r < waitingRows(); ++r) {
        sqlite3_reset(insertOne_->handle());
        bindRow(*insertOne_, 1, waitingRow(r));
        try {
            insertOne_->exec();
        } catch (const DataError& error) {
            failed(error, r);
        }
        rowsWritten(r, 1, sqlite3_last_insert_rowid(connection_.handle()));
    }
}

void BatchInsert::rowsWritten(size_t from, size_t count, qint64 lastRowid) {
    const qint64 firstRowid = lastRowid - qint64(count) + 1;
    for (size_t i = 0; i < count; ++i)
        addRow(waitingRow(from + i), firstRowid + qint64(i));
    blocks_.handOut();
    for (RowPtr& row : built_)
        store_.append(std::move(row));
    built_.clear();
    uncommitted_ += int(count);
}

// Keeps the rows written before the one at fault (unless the engine undid the whole
// batch) and drops the rest.
void BatchInsert::failed(const DataError& error, size_t index) {
    const qint64 row = given_ - qint64(waitingRows()) + qint64(index);
    waiting_.clear();
    text_.clear();
    if (sqlite3_get_autocommit(connection_.handle())) {
        uncommitted_ = 0;
        store_.markStale();
    } else {
        commit();
    }
    throw BatchRowError(error.message(), row);
}

// The row as the table now holds it: its key is the rowid, the values given fill their
// fields and every other field is null (the tables have no defaults).
void BatchInsert::addRow(const Waiting* row, qint64 rowid) {
    const std::vector<FieldDef>& fields = store_.table().fields;
    for (int column = 0; column < int(valueOfColumn_.size()); ++column) {
        const int i = valueOfColumn_[size_t(column)];
        if (i < 0) {
            if (fields[size_t(column)].type == FieldType::AutoIncrement)
                builder_.setInteger(column, rowid);
            else
                builder_.setNull(column);
            continue;
        }
        const Waiting& value = row[i];
        switch (value.kind) {
        case BatchValue::Kind::Null:
            builder_.setNull(column);
            break;
        case BatchValue::Kind::Integer:
            builder_.setInteger(column, value.integer);
            break;
        case BatchValue::Kind::Real:
            builder_.setReal(column, value.real);
            break;
        case BatchValue::Kind::Text:
            builder_.setText(column, text_.data() + value.offset, int(value.size));
            break;
        }
    }
    blocks_.add(builder_, rowid);
}

void BatchInsert::commit() {
    writeWaiting();
    insertOne_->reset();
    insertGroup_->reset();
    if (sqlite3_get_autocommit(connection_.handle())) {
        uncommitted_ = 0;
        return;
    }
    try {
        run(connection_, "COMMIT");
    } catch (const DataError&) {
        store_.markStale(); // the rows it holds may not be in the file
        throw;
    }
    committed_ += uncommitted_;
    uncommitted_ = 0;
}

std::vector<std::pair<QString, QString>> contactNamesAndEmails(Connection& connection,
                                                               qint64 companyId) {
    Statement query(connection.handle(),
                    QStringLiteral("SELECT Name, Email1 FROM People WHERE CompanyID = ?"));
    query.bind(1, companyId);
    std::vector<std::pair<QString, QString>> keys;
    while (query.step())
        keys.emplace_back(query.text(0), query.text(1));
    return keys;
}

QStringList accountNames(Connection& connection) {
    Statement query(connection.handle(), QStringLiteral("SELECT AccountName FROM Accounts"));
    QStringList names;
    while (query.step())
        names << query.text(0);
    return names;
}

} // namespace px
