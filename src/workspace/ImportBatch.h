#pragma once

#include "data/BatchInsert.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace px {

class Connection;

// Where a record stands in its file, as the messages name it: "Line 7", "Card 4 (Ann Lee)".
// Its texts are made only when a message needs them: an import passes through a place for
// each of its records.
struct RecordPlace {
    enum Kind { Line, Card } kind = Line;
    qint64 number = 0; // the line or card number the messages give
    QString who;       // a card's name, when it has one
    qint64 order = 0;  // the record's position in the file

    // For the account of what was left out: "Line 7", "Card 4 (Ann Lee)".
    QString label() const { return text(kind == Line ? "Line" : "Card"); }
    // For the stop message: "line 7", "card 4 (Ann Lee)".
    QString atText() const { return text(kind == Line ? "line" : "card"); }

private:
    QString text(const char* noun) const;
};

// The start of a value, as a message quotes it: up to its first line break and at most a
// few words long, cut with "…". A name from a file can be a million characters long.
QString quotedStart(const QString& value);

// Thrown when a record cannot be saved and the import must stop there; `place` is given
// when the record is not the one at hand (its row waited to be written with others).
struct ImportStopped {
    QString reason;
    std::optional<RecordPlace> place;
};

// The rows of an import on their way to the database, each with the record it came from:
// a row that the engine refuses stops the import at its own record, whenever it is
// written.
class ImportBatch {
public:
    ImportBatch(Connection& connection, const QString& table, const QStringList& fields);

    void add(const std::vector<BatchValue>& values, const RecordPlace& place);
    // Writes the rows still waiting.
    void flush();
    // Writes the rows still waiting and commits them.
    void commit();
    qint64 committedRows() const { return insert_.committedRows(); }

private:
    BatchInsert insert_;
    std::vector<RecordPlace> waiting_; // the records of the rows not yet written
    qint64 firstWaiting_ = 0;          // the row count of waiting_.front()

    void forgetWritten();
    [[noreturn]] void stopAt(const BatchRowError& error);
};

} // namespace px
