#include "BatchInsert.h"

#include "Connection.h"
#include "DataError.h"
#include "Schema.h"
#include "Statement.h"
#include "TableStore.h"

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
    : connection_(connection), table_(table), fieldCount_(int(fields.size())),
      rowsPerBatch_(std::max(1, rowsPerBatch)),
      insert_(std::make_unique<Statement>(connection.handle(), insertSql(table, fields))) {}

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

qint64 BatchInsert::add(const std::vector<QVariant>& values) {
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
    int index = 1;
    for (const QVariant& value : values) {
        // Texts are the bulk of an import: bound in place, without a UTF-8 copy of each.
        if (value.userType() == QMetaType::QString) {
            const auto* text = static_cast<const QString*>(value.constData());
            if (sqlite3_bind_text16(statement, index, text->utf16(),
                                    int(text->size() * sizeof(char16_t)),
                                    SQLITE_STATIC) != SQLITE_OK)
                throw DataError(QString::fromUtf8(sqlite3_errmsg(connection_.handle())));
        } else {
            insert_->bind(index, value);
        }
        ++index;
    }
    try {
        insert_->exec();
    } catch (const DataError&) {
        // Keep the rows of this batch that went in; the failed one never did. Some errors
        // (a full disk) make the engine roll the whole batch back itself.
        --pending_;
        if (sqlite3_get_autocommit(connection_.handle()))
            pending_ = 0;
        else
            commit();
        throw;
    }
    const qint64 rowid = sqlite3_last_insert_rowid(connection_.handle());
    if (pending_ >= rowsPerBatch_)
        commit();
    return rowid;
}

void BatchInsert::commit() {
    insert_->reset();
    if (sqlite3_get_autocommit(connection_.handle())) {
        pending_ = 0;
        return;
    }
    connection_.store(table_).markStale();
    run(connection_, "COMMIT");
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
