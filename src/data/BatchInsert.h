#pragma once

#include "Row.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace px {

class Connection;
class Statement;
class TableStore;

// One value of a row added in bulk: UTF-8 text (viewed, not copied: it must live until
// add() returns), a whole number, or null.
struct BatchValue {
    enum class Kind { Null, Integer, Text } kind = Kind::Null;
    qint64 integer = 0;
    QByteArrayView text;

    static BatchValue ofText(QByteArrayView utf8) { return {Kind::Text, 0, utf8}; }
    static BatchValue ofInteger(qint64 value) { return {Kind::Integer, value, {}}; }
};

// Adds many rows to one table through one prepared statement, committing them in
// batches: fast for thousands of rows, and a stop or a crash loses at most the open
// batch. The rows join the table's shared rows as they are written (built from the values
// given, so the table is not read again), and reach the data sets at their next refresh.
class BatchInsert {
public:
    // `fields` are the table's own field names; the row's other fields keep their defaults.
    BatchInsert(Connection& connection, const QString& table, const QStringList& fields,
                int rowsPerBatch = 2000);
    // Commits the open batch; a failure there is lost, so callers end with commit().
    ~BatchInsert();
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // One value per field, in the order given. Returns the new row's rowid. Throws
    // DataError with the engine's text; the rows added before stay added.
    qint64 add(const std::vector<BatchValue>& values);
    // Ends the open batch; the next add() opens another.
    void commit();
    // The rows that are safely in the file: after a failure, those of a batch the engine
    // rolled back are not counted.
    qint64 committedRows() const { return committed_; }

private:
    Connection& connection_;
    QString table_;
    TableStore& store_;
    int fieldCount_;
    int rowsPerBatch_;
    int pending_ = 0;
    qint64 committed_ = 0;
    std::unique_ptr<Statement> insert_;

    Row::Builder builder_;
    std::vector<int> valueOfColumn_; // per table column: the value that fills it, or -1

    void begin();
    RowPtr buildRow(const std::vector<BatchValue>& values, qint64 rowid);
};

// The name and Email1 of every contact of one company.
std::vector<std::pair<QString, QString>> contactNamesAndEmails(Connection& connection,
                                                               qint64 companyId);
// The name of every account.
QStringList accountNames(Connection& connection);

} // namespace px
