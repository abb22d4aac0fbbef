#pragma once

#include "Row.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace px {

class Statement;

// One prepared statement of an engine. Parameters are numbered from 1; `?` marks take the
// next number and each `:name` keeps the number of its first appearance, on every engine.
class EngineStatement {
public:
    virtual ~EngineStatement() = default;

    virtual void bindNull(int index) = 0;
    virtual void bindInteger(int index, qint64 value) = 0;
    virtual void bindReal(int index, double value) = 0;
    // These copy the bytes.
    virtual void bindText(int index, QByteArrayView utf8) = 0;
    virtual void bindBlob(int index, QByteArrayView bytes) = 0;
    // Without a copy where the engine can: the bytes stay as they are until the statement
    // has run (its first step).
    virtual void bindTextInPlace(int index, QByteArrayView utf8) { bindText(index, utf8); }
    // The number of a ":name" mark (given with its colon), 0 when the text has none.
    virtual int parameterIndex(const QString& name) const = 0;

    // Runs one step: true while a row is available. The first step runs the statement.
    virtual bool step() = 0;
    // Makes the statement ready to run again, every parameter unbound.
    virtual void reset() = 0;

    // Asked before the first step, these run the statement with the values bound so far.
    virtual int columnCount() = 0;
    virtual QString columnName(int column) = 0;

    // The current row's cells.
    virtual Row::Kind kind(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    // A blob's bytes, or the cell as text (UTF-8); empty for a null. Valid until the next
    // call on the statement.
    virtual QByteArrayView bytes(int column) const = 0;
    // Copies `count` cells from `firstColumn` on into the builder's columns 0, 1, ...
    virtual void readCells(Row::Builder& builder, int firstColumn, int count) const = 0;
};

// The few statements that are not written the same for every engine.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    // Opens a transaction that will write, taking the engine's write lock at once where
    // it has one, so that a write never fails halfway for another program's lock.
    virtual QString beginWrite() const = 0;
    // A condition true when the column still holds the value bound to the `?` that
    // follows, compared exactly (byte for byte for a text, null equal to null).
    virtual QString storedUnchanged(const QString& quotedColumn, bool textColumn) const = 0;
    // Whether a failed statement spoils the whole open transaction, so that a statement
    // that may fail within one is put inside a savepoint of its own.
    virtual bool failedStatementEndsTransaction() const = 0;
    // What follows an INSERT for it to return the ids of its new rows, one result row
    // each; empty where the engine keeps the last id itself (SqlEngine::lastInsertRowid),
    // which costs the file less than a result would.
    virtual QString returningRowids() const = 0;
};

// Rows sent to one table as a single stream, where the engine has a way faster than
// INSERT statements (the server's COPY). The stream has no way to return the rows' new
// ids, so the caller numbers them: its first column is the table's key, filled with ids
// taken from newKeys().
class EngineCopy {
public:
    virtual ~EngineCopy() = default;
    // `count` ids the table's counter will hand to no other row.
    virtual std::vector<qint64> newKeys(int count) = 0;
    // The values of a row, one per column, then endRow().
    virtual void addNull() = 0;
    virtual void addInteger(qint64 value) = 0;
    virtual void addReal(double value) = 0;
    virtual void addText(QByteArrayView utf8) = 0;
    virtual void endRow() = 0;
    // Writes the rows added since the last call, inside the open transaction: all of them
    // or none, the transaction going on either way. Throws DataError with the engine's
    // words; it does not tell which row was at fault.
    virtual void write() = 0;
};

// A connection to a database engine: the pieces the data layer needs and nothing of a
// particular engine.
class SqlEngine {
public:
    virtual ~SqlEngine() = default;
    // Throws DataError with the engine's text for a statement it cannot take.
    virtual std::unique_ptr<EngineStatement> prepare(const QString& sql) = 0;
    // The rows the last INSERT, UPDATE or DELETE that ran to its end changed.
    virtual qint64 changes() const = 0;
    // Whether a transaction is open (also one that failed and waits for its rollback).
    virtual bool inTransaction() const = 0;
    virtual const SqlDialect& dialect() const = 0;
    // The rowid of the last row an INSERT made, on an engine whose dialect returns no
    // ids; the rows of one statement have consecutive ids there. 0 elsewhere.
    virtual qint64 lastInsertRowid() const { return 0; }
    // The ids of the `rows` rows the INSERT `statement` makes, in their order: it runs the
    // statement, which ends with dialect().returningRowids().
    std::vector<qint64> insertRows(Statement& statement, int rows);

    void beginWrite();
    void commit();
    void rollback();
    // A stream of rows into `table`, its `keyColumn` first and then `columns`; null where
    // the engine has no faster way than INSERT.
    virtual std::unique_ptr<EngineCopy> copyInto(const QString& table, const QString& keyColumn,
                                                 const QStringList& columns);
    // Runs one statement that needs no values.
    void run(const QString& sql);
};

} // namespace px
