/*
 * TableStore holds one table's rows as a shared RowVector sorted by rowid and keeps it in step
 * with what this connection writes. rows() loads the table lazily, taking a prefetched copy when
 * the connection has one and otherwise reading the whole table. Each write goes to the database
 * first and then reads the stored row back. That row is placed into a copy-on-write vector, so
 * snapshots already handed out stay untouched. Per-column ValueCounts are created on demand and
 * updated on every place and remove.
 */
#include "TableStore.h"

#include "Connection.h"
#include "DataError.h"
#include "SqlEngine.h"
#include "Statement.h"

#include <algorithm>

namespace px {

namespace {
// Comparator for lower_bound. It holds only while the vector stays sorted ascending by rowid,
// which place keeps.
bool byRowid(const RowPtr& a, qint64 rowid) {
    return a->rowid() < rowid;
}

// Every field of the table, quoted, in its order.
QString selectList(const TableDef& table) {
    QStringList columns;
    for (const auto& f : table.fields)
        columns << quoteIdentifier(f.name);
    return columns.join(QLatin1String(", "));
}
} // namespace

// firstColumn lets a query that selects rowid first skip it. The whole-table read passes 1, while
// readRow, which selects no rowid, passes 0.
void cellsFromStatement(Row::Builder& builder, const Statement& s, int firstColumn, int columns) {
    s.readCells(builder, firstColumn, columns);
}

RowPtr rowFromStatement(Row::Builder& builder, const Statement& s, int firstColumn, int columns,
                        qint64 rowid) {
    cellsFromStatement(builder, s, firstColumn, columns);
    return builder.build(rowid);
}

TableStore::TableStore(Connection& connection, const QString& table) : connection_(connection) {
    def_ = schemaTable(table);
    if (!def_)
        throw DataError(QStringLiteral("Unknown table '%1'").arg(table));
    // Built once here, so every readRow reuses the same column list.
    selectList_ = selectList(*def_);
}

// Matches without regard to case and returns the first field that matches.
int TableStore::columnIndex(const QString& field) const {
    for (size_t i = 0; i < def_->fields.size(); ++i)
        if (def_->fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

std::shared_ptr<const RowVector> TableStore::rows() {
    // Outside changes are checked before the stale test, so a store they mark stale is re-read in
    // this same call.
    connection_.noticeOutsideChanges();
    if (stale_ || !rows_)
        load();
    return rows_;
}

namespace {
// For a table T with fields a and b, gives: SELECT rowid, "a", "b" FROM "T" ORDER BY rowid.
QString wholeTableQuery(const TableDef& table) {
    return QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
        .arg(selectList(table), quoteIdentifier(table.name));
}

std::shared_ptr<RowVector> readWholeTable(Statement& s, const TableDef& table) {
    auto rows = std::make_shared<RowVector>();
    const int count = int(table.fields.size());
    Row::Builder builder(count);
    {
        // blocks is scoped so that it is destroyed before shrink_to_fit runs on the vector it
        // fills.
        RowBlocks blocks(*rows);
        while (s.step()) {
            cellsFromStatement(builder, s, 1, count);
            blocks.add(builder, s.integer(0));
        }
    }
    rows->shrink_to_fit();
    return rows;
}
} // namespace

std::shared_ptr<RowVector> readWholeTable(sqlite3* db, const TableDef& table) {
    Statement s(db, wholeTableQuery(table));
    return readWholeTable(s, table);
}

std::shared_ptr<RowVector> readWholeTable(const Connection& connection, const TableDef& table) {
    Statement s(connection, wholeTableQuery(table));
    return readWholeTable(s, table);
}

void TableStore::load() {
    // Read ahead on another thread while the program opened its other tables, when the
    // file has not changed since.
    std::shared_ptr<RowVector> rows = connection_.takePrefetched(def_->name);
    // A prefetched copy can only be taken once, so a later load reads the table through the
    // connection.
    rows_ = rows ? std::move(rows) : readWholeTable(connection_, *def_);
    stale_ = false;
    // Every column asked about so far is recounted from the new rows.
    for (ValueCounts& counts : counts_)
        count(counts);
}

void TableStore::count(ValueCounts& counts) const {
    counts.clear();
    if (rows_)
        for (const RowPtr& row : *rows_)
            counts.add(*row);
}

const ValueCounts& TableStore::valueCounts(int column) {
    rows();
    for (const ValueCounts& counts : counts_)
        if (counts.column() == column)
            return counts;
    // The first request for a column counts it from the current rows. After that, place and remove
    // keep the count up to date.
    counts_.emplace_back(column);
    count(counts_.back());
    return counts_.back();
}

RowPtr TableStore::readRow(qint64 rowid) {
    Statement s(connection_, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                 .arg(selectList_, quoteIdentifier(def_->name)));
    s.bind(1, rowid);
    // A rowid that is no longer in the table gives null.
    if (!s.step())
        return nullptr;
    Row::Builder builder(int(def_->fields.size()));
    return rowFromStatement(builder, s, 0, int(def_->fields.size()), rowid);
}

RowVector& TableStore::writable() {
    // Loads a table that was never read, but does not reload a stale one. The write goes onto the
    // rows already held.
    if (!rows_)
        load();
    // Copy on write: data sets holding the old version keep seeing it.
    if (rows_.use_count() > 1)
        rows_ = std::make_shared<RowVector>(*rows_);
    return *rows_;
}

void TableStore::place(RowPtr row) {
    RowVector& rows = writable();
    // A new row most often has the largest rowid yet: its place needs no search.
    auto it = rows.empty() || rows.back()->rowid() < row->rowid()
                  ? rows.end()
                  : std::lower_bound(rows.begin(), rows.end(), row->rowid(), byRowid);
    const bool replaces = it != rows.end() && (*it)->rowid() == row->rowid();
    for (ValueCounts& counts : counts_) {
        // The old row is taken out of the counts before it is overwritten below, while *it still
        // points to it.
        if (replaces)
            counts.remove(**it);
        counts.add(*row);
    }
    if (replaces)
        *it = std::move(row);
    else
        rows.insert(it, std::move(row));
}

void TableStore::append(RowPtr row) {
    // A row that arrives while the store is stale or unread is dropped here, and the next load
    // reads it from the file.
    if (rows_ && !stale_)
        place(std::move(row));
}

RowPtr TableStore::insert(const Changes& values) {
    QStringList names, marks;
    for (const auto& [column, value] : values) {
        names << quoteIdentifier(def_->fields[size_t(column)].name);
        marks << QStringLiteral("?");
    }
    SqlEngine& engine = connection_.engine();
    const QString sql =
        (names.isEmpty()
             ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(def_->name))
             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(quoteIdentifier(def_->name), names.join(QLatin1String(", ")),
                        marks.join(QLatin1String(", ")))) +
        engine.dialect().returningRowids();
    Statement s(connection_, sql);
    int i = 1;
    for (const auto& entry : values)
        s.bind(i++, entry.second);
    const std::vector<qint64> rowids = engine.insertRows(s, 1);
    if (rowids.empty())
        throw DataError(QStringLiteral("The new row of %1 was not written.").arg(def_->name));
    // Reading the row back gives it as stored, with the defaults and conversions the database
    // applied.
    RowPtr row = readRow(rowids.front());
    if (!row)
        throw DataError(
            QStringLiteral("The new row of %1 could not be read back.").arg(def_->name));
    place(row);
    return row;
}

namespace {
// The reason is told as the end of "The contact could not be saved: ...".
RowPtr requireRow(RowPtr row) {
    if (!row)
        throw DataError(QStringLiteral("another user deleted it since it was read."));
    return row;
}
} // namespace

RowPtr TableStore::update(qint64 rowid, const Changes& values, const Row& read,
                          const std::vector<int>& readColumns) {
    // With no changes, nothing is written: the row is only re-read and placed.
    if (!values.empty()) {
        SqlEngine& engine = connection_.engine();
        QStringList sets, unchanged;
        for (const auto& entry : values) {
            const FieldDef& field = def_->fields[size_t(entry.first)];
            const QString name = quoteIdentifier(field.name);
            sets << name + QStringLiteral(" = ?");
            // For changes to columns 2 and 5, the binds are the new value of 2, the new value of
            // 5, the rowid, then read's cells at readColumns in the same order. This is why
            // readColumns must match values one for one.
            unchanged << engine.dialect().storedUnchanged(name, field.type == FieldType::Text);
        }
        Statement s(connection_,
                    QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? AND %3")
                        .arg(quoteIdentifier(def_->name), sets.join(QLatin1String(", ")),
                             unchanged.join(QLatin1String(" AND "))));
        int i = 1;
        for (const auto& entry : values)
            s.bind(i++, entry.second);
        s.bind(i++, rowid);
        for (const int column : readColumns)
            s.bind(i++, read, column);
        s.exec();
        if (engine.changes() == 0) {
            // No row changed: either the row is gone, which requireRow turns into a DataError, or
            // another program changed a guarded field.
            requireRow(readRow(rowid));
            // Show the other program's values the next time the rows are read.
            stale_ = true;
            throw RowChangedError();
        }
    }
    RowPtr row = requireRow(readRow(rowid));
    place(row);
    return row;
}

void TableStore::remove(qint64 rowid) {
    Statement s(connection_,
                QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(def_->name)));
    s.bind(1, rowid);
    s.exec();
    // The delete runs before the held rows change. An absent rowid leaves the vector as it was,
    // though writable may still have loaded or copied it.
    RowVector& rows = writable();
    auto it = std::lower_bound(rows.begin(), rows.end(), rowid, byRowid);
    if (it != rows.end() && (*it)->rowid() == rowid) {
        for (ValueCounts& counts : counts_)
            counts.remove(**it);
        rows.erase(it);
    }
}

} // namespace px
