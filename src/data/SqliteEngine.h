/*
 * Declares the SQLite side of the engine interface: SqliteStatement implements EngineStatement
 * over a sqlite3_stmt on a raw sqlite3 handle, and SqliteEngine implements SqlEngine over such a
 * handle and hands out statements through prepare. Statement wraps either kind through
 * EngineStatement and reaches the raw sqlite3_stmt only through handle(). Since sqlite3 and
 * sqlite3_stmt are only forward-declared, including this header does not pull in sqlite3.h.
 */
#pragma once

#include "SqlEngine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace px {

// A statement on a SQLite file.
class SqliteStatement : public EngineStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement() override;

    void bindNull(int index) override;
    void bindInteger(int index, qint64 value) override;
    void bindReal(int index, double value) override;
    void bindText(int index, QByteArrayView utf8) override;
    void bindBlob(int index, QByteArrayView bytes) override;
    void bindTextInPlace(int index, QByteArrayView utf8) override;
    int parameterIndex(const QString& name) const override;
    bool step() override;
    void reset() override;
    int columnCount() override;
    QString columnName(int column) override;
    Row::Kind kind(int column) const override;
    qint64 integer(int column) const override;
    double real(int column) const override;
    QByteArrayView bytes(int column) const override;
    void readCells(Row::Builder& builder, int firstColumn, int count) const override;

    // Statement::handle reaches this through a dynamic_cast and returns null for a statement of
    // any other engine.
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    void check(int rc) const;
};

// The file engine over an open sqlite3 handle, which it does not own.
class SqliteEngine : public SqlEngine {
public:
    explicit SqliteEngine(sqlite3* db) : db_(db) {}
    std::unique_ptr<EngineStatement> prepare(const QString& sql) override;
    qint64 changes() const override;
    qint64 lastInsertRowid() const override;
    bool inTransaction() const override;
    const SqlDialect& dialect() const override;

private:
    sqlite3* db_;
};

} // namespace px
