#pragma once

#include "Row.h"
#include "Schema.h"
#include "ValueCounts.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;

namespace px {

class Connection;

// The rows of one table as this connection last read them, shared by all the data sets
// over that table. Each data set keeps the version it took (its snapshot); writes
// publish a new version without touching the ones already handed out.
class TableStore {
public:
    TableStore(Connection& connection, const QString& table);

    const TableDef& table() const { return *def_; }
    int columnIndex(const QString& field) const; // -1 when the table has no such field

    // The current rows in rowid order. Re-reads the table only when another connection
    // has changed the file since the last read.
    std::shared_ptr<const RowVector> rows();
    // The version last published, without looking for outside changes.
    std::shared_ptr<const RowVector> current() const { return rows_; }
    void markStale() { stale_ = true; }
    // Whether rows() would read the table (as far as this connection knows).
    bool needsRead() const { return stale_ || !rows_; }
    // A row this connection has just written, as the table holds it: joins the rows when
    // they are in step with the file, else waits for the next read.
    void append(RowPtr row);

    using Changes = std::vector<std::pair<int, QVariant>>; // column index, value

    // Each writes with bound parameters and returns the row as stored.
    RowPtr insert(const Changes& values);
    // Writes only while each changed field still holds what the caller read: the cells
    // `readColumns` of `read` (one per change, in the same order), compared byte for byte
    // as they were stored, so a text that is not UTF-8 or a blob matches itself. A row
    // that another program changed meanwhile is refused with RowChangedError and left as
    // that program wrote it.
    RowPtr update(qint64 rowid, const Changes& values, const Row& read,
                  const std::vector<int>& readColumns);
    void remove(qint64 rowid);

    // How many of the current rows hold each value of a column (by index), for lists of
    // a column's values: counted once from the rows read, then kept in step with every
    // row this connection writes, so a save costs the row and not the table.
    const ValueCounts& valueCounts(int column);

private:
    Connection& connection_;
    const TableDef* def_;
    std::shared_ptr<RowVector> rows_;
    bool stale_ = true;
    QString selectList_;
    std::vector<ValueCounts> counts_; // the columns someone asked about

    void count(ValueCounts& counts) const;

    void load();
    RowPtr readRow(qint64 rowid);
    RowVector& writable();
    void place(RowPtr row);
};

// Every row of a table in rowid order, read through `db` (which may be another thread's
// own connection to the file) or the connection. Throws DataError.
std::shared_ptr<RowVector> readWholeTable(sqlite3* db, const TableDef& table);
std::shared_ptr<RowVector> readWholeTable(const Connection& connection, const TableDef& table);

// Builds a row from the current result row of a statement, columns in statement order.
class Statement;
void cellsFromStatement(Row::Builder& builder, const Statement& statement, int firstColumn,
                        int columns);
RowPtr rowFromStatement(Row::Builder& builder, const Statement& statement, int firstColumn,
                        int columns, qint64 rowid);

} // namespace px
