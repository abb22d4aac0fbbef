#include "BatchInsert.h"

#include "Connection.h"
#include "DataError.h"
#include "Schema.h"
#include "SqlEngine.h"
#include "Statement.h"
#include "TableStore.h"

#include <QVariant>
#include <algorithm>

namespace px {

namespace {

// Rows that go to the engine in one statement: each statement carries a fixed cost,
// which dominates a row of a few short texts.
constexpr int kRowsPerStatement = 64;
// Rows that go in one stream where the engine has one: its fixed cost is a few round trips.
constexpr int kRowsPerCopy = 4096;

// The rows written are kept in blocks that grow from this size: a few rows cost little,
// many rows cost few allocations.
constexpr size_t kFirstBlockBytes = 64 * 1024;

QString insertSql(const Connection& connection, const QString& table, const QStringList& fields,
                  int rows) {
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
                    values.join(QLatin1String(", "))) +
           connection.engine().dialect().returningRowids();
}

// The table's counted key, when the rows are numbered by it rather than given their keys.
QString countedKey(const TableDef& table, const QStringList& fields) {
    for (const FieldDef& field : table.fields)
        if (field.type == FieldType::AutoIncrement && !fields.contains(field.name))
            return field.name;
    return {};
}

} // namespace

BatchInsert::BatchInsert(Connection& connection, const QString& table, const QStringList& fields,
                         int rowsPerBatch)
    : connection_(connection), table_(table), store_(connection.store(table)),
      fieldCount_(int(fields.size())), rowsPerBatch_(std::max(1, rowsPerBatch)),
      insertOne_(std::make_unique<Statement>(connection, insertSql(connection, table, fields, 1))),
      insertGroup_(std::make_unique<Statement>(
          connection, insertSql(connection, table, fields, kRowsPerStatement))),
      builder_(int(store_.table().fields.size())), blocks_(built_, kFirstBlockBytes),
      valueOfColumn_(store_.table().fields.size(), -1) {
    for (int i = 0; i < fieldCount_; ++i)
        valueOfColumn_[size_t(store_.columnIndex(fields[i]))] = i;
    if (const QString key = countedKey(store_.table(), fields); !key.isEmpty())
        copy_ = connection.engine().copyInto(table, key, fields);
    rowsPerWrite_ = copy_ ? kRowsPerCopy : kRowsPerStatement;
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
    if (waitingRows() >= size_t(rowsPerWrite_))
        writeWaiting();
}

void BatchInsert::flush() {
    writeWaiting();
}

void BatchInsert::bindRow(Statement& statement, int firstParameter, const Waiting* row) {
    for (int i = 0; i < fieldCount_; ++i) {
        const Waiting& value = row[i];
        const int parameter = firstParameter + i;
        switch (value.kind) {
        case BatchValue::Kind::Null:
            statement.bind(parameter, QVariant());
            break;
        case BatchValue::Kind::Integer:
            statement.bind(parameter, QVariant(value.integer));
            break;
        case BatchValue::Kind::Real:
            statement.bind(parameter, QVariant(value.real));
            break;
        case BatchValue::Kind::Text:
            // Bound in place: text_ does not change while the statement runs.
            statement.bindTextInPlace(parameter,
                                      QByteArrayView(text_.data() + value.offset, value.size));
            break;
        }
    }
}

std::vector<qint64> BatchInsert::insertWaiting(Statement& statement, int rows) {
    SqlEngine& engine = connection_.engine();
    // Where a failed statement spoils the whole transaction, a savepoint of its own
    // makes it undo itself only, as it does on the file.
    const bool guarded = engine.dialect().failedStatementEndsTransaction();
    if (guarded)
        engine.run(QStringLiteral("SAVEPOINT px_batch_row"));
    std::vector<qint64> rowids;
    try {
        rowids = engine.insertRows(statement, rows);
    } catch (const DataError&) {
        if (guarded && engine.inTransaction()) {
            try {
                engine.run(QStringLiteral("ROLLBACK TO SAVEPOINT px_batch_row"));
                engine.run(QStringLiteral("RELEASE SAVEPOINT px_batch_row"));
            } catch (const DataError&) {
                // The connection is gone, and the transaction with it.
            }
        }
        throw;
    }
    if (guarded)
        engine.run(QStringLiteral("RELEASE SAVEPOINT px_batch_row"));
    return rowids;
}

void BatchInsert::writeWaiting() {
    if (waiting_.empty())
        return;
    SqlEngine& engine = connection_.engine();
    if (!engine.inTransaction())
        engine.beginWrite();
    bool written = false;
    if (copy_) {
        written = copyWaiting();
    } else if (waitingRows() == size_t(kRowsPerStatement)) {
        insertGroup_->reset(); // every parameter is bound again below
        for (int r = 0; r < kRowsPerStatement; ++r)
            bindRow(*insertGroup_, r * fieldCount_ + 1, waitingRow(size_t(r)));
        try {
            const std::vector<qint64> rowids = insertWaiting(*insertGroup_, kRowsPerStatement);
            rowsWritten(0, rowids);
            written = true;
        } catch (const DataError& error) {
            if (!engine.inTransaction())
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

bool BatchInsert::copyWaiting() {
    const size_t rows = waitingRows();
    try {
        const std::vector<qint64> keys = copy_->newKeys(int(rows));
        if (keys.size() != rows)
            throw DataError(QStringLiteral("%1: the counter gave %2 keys for %3 rows")
                                .arg(table_)
                                .arg(keys.size())
                                .arg(rows));
        for (size_t r = 0; r < rows; ++r) {
            copy_->addInteger(keys[r]);
            const Waiting* row = waitingRow(r);
            for (int i = 0; i < fieldCount_; ++i) {
                const Waiting& value = row[i];
                switch (value.kind) {
                case BatchValue::Kind::Null:
                    copy_->addNull();
                    break;
                case BatchValue::Kind::Integer:
                    copy_->addInteger(value.integer);
                    break;
                case BatchValue::Kind::Real:
                    copy_->addReal(value.real);
                    break;
                case BatchValue::Kind::Text:
                    copy_->addText(QByteArrayView(text_.data() + value.offset, value.size));
                    break;
                }
            }
            copy_->endRow();
        }
        copy_->write();
        rowsWritten(0, keys);
        return true;
    } catch (const DataError& error) {
        if (!connection_.engine().inTransaction())
            failed(error, 0); // the engine rolled the whole batch back
        // The stream says no more than that a row was refused: the rows go one by one
        // to find it, keeping those before it as the file does.
        return false;
    }
}

void BatchInsert::writeOneByOne(size_t from) {
    for (size_t r = from; r < waitingRows(); ++r) {
        insertOne_->reset();
        bindRow(*insertOne_, 1, waitingRow(r));
        std::vector<qint64> rowids;
        try {
            rowids = insertWaiting(*insertOne_, 1);
        } catch (const DataError& error) {
            failed(error, r);
        }
        rowsWritten(r, rowids);
    }
}

void BatchInsert::rowsWritten(size_t from, const std::vector<qint64>& rowids) {
    for (size_t i = 0; i < rowids.size(); ++i)
        addRow(waitingRow(from + i), rowids[i]);
    blocks_.handOut();
    for (RowPtr& row : built_)
        store_.append(std::move(row));
    built_.clear();
    uncommitted_ += int(rowids.size());
}

// Keeps the rows written before the one at fault (unless the engine undid the whole
// batch) and drops the rest.
void BatchInsert::failed(const DataError& error, size_t index) {
    const qint64 row = given_ - qint64(waitingRows()) + qint64(index);
    waiting_.clear();
    text_.clear();
    if (!connection_.engine().inTransaction()) {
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
    if (!connection_.engine().inTransaction()) {
        uncommitted_ = 0;
        return;
    }
    try {
        connection_.engine().commit();
    } catch (const DataError&) {
        store_.markStale(); // the rows it holds may not be in the file
        throw;
    }
    committed_ += uncommitted_;
    uncommitted_ = 0;
}

std::vector<std::pair<QString, QString>> contactNamesAndEmails(Connection& connection,
                                                               qint64 companyId) {
    Statement query(
        connection,
        QStringLiteral("SELECT \"Name\", \"Email1\" FROM \"People\" WHERE \"CompanyID\" = ?"));
    query.bind(1, companyId);
    std::vector<std::pair<QString, QString>> keys;
    while (query.step())
        keys.emplace_back(query.text(0), query.text(1));
    return keys;
}

QStringList accountNames(Connection& connection) {
    Statement query(connection, QStringLiteral("SELECT \"AccountName\" FROM \"Accounts\""));
    QStringList names;
    while (query.step())
        names << query.text(0);
    return names;
}

} // namespace px
