#pragma once

#include "DataError.h"
#include "Row.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace px {

class Connection;
class EngineCopy;
class Statement;
class TableStore;

// One value of a row added in bulk: UTF-8 text (viewed, not copied: it must live until
// add() returns), a whole number, a fraction (a date-time), or null.
struct BatchValue {
    enum class Kind { Null, Integer, Real, Text } kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QByteArrayView text;

    static BatchValue ofText(QByteArrayView utf8) { return {Kind::Text, 0, 0, utf8}; }
    static BatchValue ofInteger(qint64 value) { return {Kind::Integer, value, 0, {}}; }
    static BatchValue ofReal(double value) { return {Kind::Real, 0, value, {}}; }
};

// A row that the engine refused: `row` counts the rows given to add() before it.
class BatchRowError : public DataError {
public:
    BatchRowError(const QString& message, qint64 failedRow) : DataError(message), row(failedRow) {}
    qint64 row;
};

// Adds many rows to one table, fast: rows go to the engine several at a time through one
// prepared statement (or in one stream, where the engine has one) and are committed in
// batches, so a stop or a crash loses at most the
// open batch. The rows join the table's shared rows as they are written (built from the
// values given, so the table is not read again) and reach the data sets at their next
// refresh.
class BatchInsert {
public:
    // `fields` are the table's own field names; the row's other fields keep their defaults.
    BatchInsert(Connection& connection, const QString& table, const QStringList& fields,
                int rowsPerBatch = 20000);
    // Commits what was written; a failure there is lost, so callers end with commit().
    ~BatchInsert();
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // One value per field, in the order given; the values are copied. The row may wait
    // for others to be written with it: an error of the engine surfaces here or at the
    // next add(), flush() or commit() as a BatchRowError naming the row at fault. The
    // rows before it are written, those after it are not.
    void add(const std::vector<BatchValue>& values);
    // Writes the rows still waiting.
    void flush();
    // Writes the rows still waiting and ends the open batch.
    void commit();
    // The rows given to add() so far, and those of them written to the engine.
    qint64 rowsGiven() const { return given_; }
    qint64 rowsWritten() const { return given_ - qint64(waitingRows()); }
    // The rows that are safely in the file: after a failure, those of a batch the engine
    // rolled back are not counted.
    qint64 committedRows() const { return committed_; }

private:
    // A value waiting to be written; a text lies in text_.
    struct Waiting {
        BatchValue::Kind kind;
        qint64 integer;
        double real;
        qsizetype offset, size;
    };

    Connection& connection_;
    QString table_;
    TableStore& store_;
    int fieldCount_;
    int rowsPerBatch_;
    std::unique_ptr<Statement> insertOne_, insertGroup_;
    std::unique_ptr<EngineCopy> copy_; // where the engine streams rows faster than INSERT
    int rowsPerWrite_;
    Row::Builder builder_;
    RowVector built_; // rows handed out by blocks_, on their way to the table's rows
    RowBlocks blocks_;
    std::vector<int> valueOfColumn_; // per table column: the value that fills it, or -1

    std::vector<Waiting> waiting_; // rows given but not yet written, one after the other
    std::string text_;             // their texts
    qint64 given_ = 0;
    int uncommitted_ = 0; // rows written in the open batch
    qint64 committed_ = 0;

    void writeWaiting();
    void writeOneByOne(size_t from);
    // Streams the waiting rows; false when the engine refused one of them.
    bool copyWaiting();
    size_t waitingRows() const { return waiting_.size() / size_t(fieldCount_); }
    const Waiting* waitingRow(size_t index) const { return &waiting_[index * size_t(fieldCount_)]; }
    void bindRow(Statement& statement, int firstParameter, const Waiting* row);
    // Runs the bound statement; returns the rowids of its rows, in the rows' order.
    std::vector<qint64> insertWaiting(Statement& statement, int rows);
    void rowsWritten(size_t from, const std::vector<qint64>& rowids);
    [[noreturn]] void failed(const DataError& error, size_t index);
    void addRow(const Waiting* row, qint64 rowid);
};

// The name and Email1 of every contact of one company.
std::vector<std::pair<QString, QString>> contactNamesAndEmails(Connection& connection,
                                                               qint64 companyId);
// The name of every account.
QStringList accountNames(Connection& connection);

} // namespace px
