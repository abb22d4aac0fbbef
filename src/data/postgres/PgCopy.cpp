/*
 * Collects rows in the text form of COPY ... FROM STDIN and sends them to one table in one COPY.
 * The constructor builds the COPY statement and, when a key column is named, looks up that
 * column's sequence so that newKeys() can draw keys before the rows are added. Cells go in with
 * the add calls, each row closed by endRow(). write() sends the buffer inside a savepoint and
 * empties it whether the COPY succeeds or fails.
 */
#include "PgCopy.h"

#include "PgConnection.h"
#include "PgEngine.h"
#include "data/DataError.h"
#include "data/Statement.h"

#include <charconv>
#include <cmath>
#include <libpq-fe.h>

namespace px {

namespace {

// The rows go to the server in pieces of this size, so that a large write does not keep a
// second copy of itself in libpq's buffer.
constexpr qsizetype kPieceBytes = 256 * 1024;

// to_chars without a format writes the shortest text that reads back as the same value. 32
// characters hold any qint64 (at most 20) and any double written this way (at most 24).
void appendNumber(QByteArray& to, auto value) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    to.append(digits, end - digits);
}

} // namespace

PgCopy::PgCopy(PgEngine& engine, const QString& table, const QString& keyColumn,
               const QStringList& columns)
    : engine_(engine) {
    // The key column comes first, so the first cell of each row is its key.
    const QStringList all = keyColumn.isEmpty() ? columns : QStringList{keyColumn} + columns;
    copy_ = QStringLiteral("COPY %1 (%2) FROM STDIN")
                .arg(quoteIdentifier(table), quoteIdentifiers(all))
                .toUtf8();
    if (keyColumn.isEmpty())
        return;
    // pg_get_serial_sequence reads its first argument as a possibly quoted name, hence the quoted
    // table. Its result is null when the column owns no sequence.
    const PgResult counter =
        engine_.connection().exec(QStringLiteral("SELECT pg_get_serial_sequence($1, $2)"),
                                  {quoteIdentifier(table), keyColumn});
    if (counter.rows() != 1 || counter.isNull(0, 0))
        throw DataError(QStringLiteral("%1.%2 has no counter").arg(table, keyColumn));
    keyCounter_ = counter.text(0, 0);
}

// Draws all `count` keys in one round trip. A count of 0 or less makes generate_series empty and
// returns an empty vector.
std::vector<qint64> PgCopy::newKeys(int count) {
    if (keyCounter_.isEmpty())
        throw DataError(QStringLiteral("These rows bring their own keys."));
    const PgResult keys = engine_.connection().exec(
        QStringLiteral("SELECT nextval($1::regclass) FROM generate_series(1, $2)"),
        {keyCounter_, count});
    std::vector<qint64> ids;
    ids.reserve(size_t(keys.rows()));
    for (int r = 0; r < keys.rows(); ++r)
        ids.push_back(keys.text(r, 0).toLongLong());
    return ids;
}

// A tab goes before every cell but the first of a row. endRow() resets the flag for the next row.
void PgCopy::separate() {
    if (rowStarted_)
        rows_ += '\t';
    rowStarted_ = true;
}

void PgCopy::addNull() {
    separate();
    // \N is COPY's text-form null, which an empty text never becomes.
    rows_ += "\\N";
}

void PgCopy::addInteger(qint64 value) {
    separate();
    appendNumber(rows_, value);
}

// The special values use the spellings the server reads for float columns.
void PgCopy::addReal(double value) {
    separate();
    if (std::isnan(value))
        rows_ += "NaN";
    else if (std::isinf(value))
        rows_ += value > 0 ? "Infinity" : "-Infinity";
    else
        appendNumber(rows_, value); // the shortest text that reads back as the same double
}

// Bytes other than the four below are copied as they are. A byte of a multi-byte UTF-8 character
// never equals one of these ASCII values. For example, a<TAB>b becomes a\tb.
void PgCopy::addText(QByteArrayView utf8) {
    separate();
    // Backslash, tab and line ends would end the value or the row; each has its escape.
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            rows_ += "\\\\";
            break;
        case '\t':
            rows_ += "\\t";
            break;
        case '\n':
            rows_ += "\\n";
            break;
        case '\r':
            rows_ += "\\r";
            break;
        default:
            rows_ += c;
        }
    }
}

void PgCopy::endRow() {
    rows_ += '\n';
    rowStarted_ = false;
}

// With nothing added, no statement reaches the server.
void PgCopy::write() {
    if (rows_.isEmpty())
        return;
    // A refused COPY spoils the transaction; the savepoint undoes it alone.
    engine_.run(QStringLiteral("SAVEPOINT px_copy"));
    try {
        send();
    } catch (const DataError&) {
        // The rows are dropped on failure too, so the next write() does not send them again.
        rows_.clear();
        // Once the connection is lost there is no transaction left to roll back to.
        if (engine_.inTransaction()) {
            try {
                engine_.run(QStringLiteral("ROLLBACK TO SAVEPOINT px_copy"));
                engine_.run(QStringLiteral("RELEASE SAVEPOINT px_copy"));
            } catch (const DataError&) {
                // The connection is gone, and the transaction with it.
            }
        }
        // The caller gets the COPY's own error, not one from the rollback.
        throw;
    }
    rows_.clear();
    engine_.run(QStringLiteral("RELEASE SAVEPOINT px_copy"));
}

void PgCopy::send() {
    PGconn* conn = engine_.connection().handle();
    PgResult started(PQexec(conn, copy_.constData()));
    if (PQresultStatus(started.handle()) != PGRES_COPY_IN)
        throwStatementError(started.handle(), conn);
    bool sent = true;
    // Stops at the first piece libpq refuses. The end message below then reports the failure.
    for (qsizetype at = 0; sent && at < rows_.size(); at += kPieceBytes) {
        const qsizetype piece = std::min(kPieceBytes, rows_.size() - at);
        sent = PQputCopyData(conn, rows_.constData() + at, int(piece)) == 1;
    }
    // A message passed to PQputCopyEnd makes the server fail the COPY instead of ending it.
    if (PQputCopyEnd(conn, sent ? nullptr : "the rows could not be sent") != 1)
        throwStatementError(nullptr, conn);
    // The COPY's own result, then the end of the results.
    std::optional<PgResult> failure;
    qint64 written = 0;
    // libpq needs PQgetResult read until null before the connection takes another command. The
    // first failing result is kept for its error text.
    while (PGresult* result = PQgetResult(conn)) {
        PgResult owner(result);
        if (PQresultStatus(result) == PGRES_COMMAND_OK)
            written = QByteArray(PQcmdTuples(result)).toLongLong();
        else if (!failure)
            failure.emplace(std::move(owner));
    }
    if (failure)
        throwStatementError(failure->handle(), conn);
    // For a COPY, PQcmdTuples gives the number of rows written.
    engine_.setChanges(written);
}

} // namespace px
