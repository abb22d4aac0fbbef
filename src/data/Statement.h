#pragma once

#include "Row.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace px {

class Connection;
class EngineStatement;

// A prepared SQL statement, on whichever engine the connection uses. Values are always
// bound, never pasted into the text; the text marks them with `?` or `:name`.
class Statement {
public:
    Statement(const Connection& connection, const QString& sql);
    // On a file of its own, outside any Connection (making a file, reading ahead).
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value);           // 1-based
    void bind(const QString& name, const QVariant& value); // ":name"
    // A cell of a row read before, as it was stored: the same bytes and the same kind,
    // whatever they decode to.
    void bind(int index, const Row& row, int column);
    // UTF-8 bytes that stay as they are until the statement has run, bound without a copy.
    void bindTextInPlace(int index, QByteArrayView utf8);
    // Runs one step: true while a row is available.
    bool step();
    void reset();
    void exec() {
        while (step()) {
        }
    }

    int columnCount() const;
    QString columnName(int column) const;
    Row::Kind kind(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    const char* textData(int column) const;
    int textSize(int column) const;
    QString text(int column) const;
    QVariant value(int column) const;
    // Copies `count` cells from `firstColumn` on into the builder's columns 0, 1, ...
    void readCells(Row::Builder& builder, int firstColumn, int count) const;

    // The file engine's own statement; null on a server.
    sqlite3_stmt* handle() const;

private:
    std::unique_ptr<EngineStatement> engine_;
};

// Quotes an identifier taken from the program's own schema.
// Both the file and the server take standard SQL's double quotes.
QString quoteIdentifier(const QString& name);
// Several, separated by commas: a column list.
QString quoteIdentifiers(const QStringList& names);

} // namespace px
