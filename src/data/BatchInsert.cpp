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

QString insertSql(const QString& table, const QStringList& fields) {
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
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteIdentifier(table), names.join(QLatin1String(", ")),
             marks.join(QLatin1String(", ")));
}

} // namespace

BatchInsert::BatchInsert(Connection& connection, const QString& table, const QStringList& fields,
                         int rowsPerBatch)
    : connection_(connection), table_(table), store_(connection.store(table)),
      fieldCount_(int(fields.size())), rowsPerBatch_(std::max(1, rowsPerBatch)),
      insert_(std::make_unique<Statement>(connection.handle(), insertSql(table, fields))),
      builder_(int(store_.table().fields.size())),
      valueOfColumn_(store_.table().fields.size(), -1) {
    for (int i = 0; i < fieldCount_; ++i)
        valueOfColumn_[size_t(store_.columnIndex(fields[i]))] = i;
}

BatchInsert::~BatchInsert() {
    try {
        commit();
    } catch (const DataError&) {
        // Nothing to tell from a destructor; commit() was the caller's to call.
    }
}

void BatchInsert::begin() {
    run(connection_, "BEGIN IMMEDIATE");
}

qint64 BatchInsert::add(const std::vector<BatchValue>& values) {
    if (int(values.size()) != fieldCount_)
        throw DataError(QStringLiteral("%1: %2 values for %3 fields")
                            .arg(table_)
                            .arg(values.size())
                            .arg(fieldCount_));
    if (pending_ == 0)
        begin();
    ++pending_;
    sqlite3_stmt* statement = insert_->handle();
    sqlite3_reset(statement); // every parameter is bound again below
    for (int i = 0; i < fieldCount_; ++i) {
        const BatchValue& value = values[size_t(i)];
        int rc = SQLITE_OK;
        switch (value.kind) {
        case BatchValue::Kind::Null:
            rc = sqlite3_bind_null(statement, i + 1);
            break;
        case BatchValue::Kind::Integer:
            rc = sqlite3_bind_int64(statement, i + 1, value.integer);
            break;
        case BatchValue::Kind::Text:
            // Bound in place: the value outlives the step below. An empty view may have no
            // data at all, which the engine would take for null: empty text is still text.
            rc = sqlite3_bind_text(statement, i + 1, value.text.data() ? value.text.data() : "",
                                   int(value.text.size()), SQLITE_STATIC);
            break;
        }
        if (rc != SQLITE_OK)
            throw DataError(QString::fromUtf8(sqlite3_errmsg(connection_.handle())));
    }
    try {
        insert_->exec();
    } catch (const DataError&) {
        // Keep the rows of this batch that went in; the failed one never did. Some errors
        // (a full disk) make the engine roll the whole batch back itself.
        --pending_;
        if (sqlite3_get_autocommit(connection_.handle())) {
            pending_ = 0;
            store_.markStale();
        } else {
            commit();
        }
        throw;
    }
    const qint64 rowid = sqlite3_last_insert_rowid(connection_.handle());
    store_.append(buildRow(values, rowid));
    if (pending_ >= rowsPerBatch_)
        commit();
    return rowid;
}

// The row as the table now holds it: its key is the rowid, the values given fill their
// fields and every other field is null (the tables have no defaults).
RowPtr BatchInsert::buildRow(const std::vector<BatchValue>& values, qint64 rowid) {
    const std::vector<FieldDef>& fields = store_.table().fields;
    for (int column = 0; column < int(valueOfColumn_.size()); ++column) {
        const int i = valueOfColumn_[size_t(column)];
        const BatchValue value = i >= 0 ? values[size_t(i)]
                                 : fields[size_t(column)].type == FieldType::AutoIncrement
                                     ? BatchValue::ofInteger(rowid)
                                     : BatchValue{};
        switch (value.kind) {
        case BatchValue::Kind::Null:
            builder_.setNull(column);
            break;
        case BatchValue::Kind::Integer:
            builder_.setInteger(column, value.integer);
            break;
        case BatchValue::Kind::Text:
            builder_.setText(column, value.text.data(), int(value.text.size()));
            break;
        }
    }
    return builder_.build(rowid);
}

void BatchInsert::commit() {
    insert_->reset();
    if (sqlite3_get_autocommit(connection_.handle())) {
        pending_ = 0;
        return;
    }
    try {
        run(connection_, "COMMIT");
    } catch (const DataError&) {
        store_.markStale(); // the rows it holds may not be in the file
        throw;
    }
    committed_ += pending_;
    pending_ = 0;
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
