#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace px {

class Row;

// A prepared SQL statement. Values are always bound, never pasted into the text.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value);           // 1-based
    void bind(const QString& name, const QVariant& value); // ":name"
    // A cell of a row read before, as it was stored: the same bytes and the same kind,
    // whatever they decode to.
    void bind(int index, const Row& row, int column);
    // Runs one step: true while a row is available.
    bool step();
    void reset();
    void exec() {
        while (step()) {
        }
    }

    int columnCount() const;
    QString columnName(int column) const;
    int columnType(int column) const; // SQLITE_INTEGER, ...
    qint64 integer(int column) const;
    double real(int column) const;
    const char* textData(int column) const;
    int textSize(int column) const;
    QString text(int column) const;
    QVariant value(int column) const;

    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Quotes an identifier taken from the program's own schema.
// Both the file and the server take standard SQL's double quotes.
QString quoteIdentifier(const QString& name);
// Several, separated by commas: a column list.
QString quoteIdentifiers(const QStringList& names);

} // namespace px
