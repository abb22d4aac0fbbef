/*
 * Runs the program's SQL on a PostgreSQL server. toServerMarks rewrites `?` and `:name` marks as
 * $n. PgStatement keeps each bound value as text and runs the statement with PQexecParams on its
 * first step() or column query. It reads cells by the server type of their result column. PgEngine
 * hands out statements and copies and reports the transaction state. It also gathers the change
 * notices other sessions send on kServerChangeChannel, and treats a reconnect as a change of
 * everything.
 */
#include "PgEngine.h"

#include "PgConnection.h"
#include "PgCopy.h"
#include "ServerSchema.h"
#include "data/DataError.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>
#include <optional>
#include <utility>
#include <vector>

namespace px {

namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
// A `$` may follow the first character of a name but cannot start one.
bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Where the quoted text, quoted name or comment that starts at `i` ends (the index after
// it); `i` itself when none starts there.
qsizetype skipQuoted(const QString& sql, qsizetype i) {
    const qsizetype n = sql.size();
    const QChar c = sql[i];
    // Quotes that are never closed run to the end of the text. For example, in 'it''s' the doubled
    // quote is skipped and the index after the last quote is returned.
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype j = i + 1;
        while (j < n) {
            if (sql[j] == c) {
                if (j + 1 < n && sql[j + 1] == c) { // a doubled quote is one quote
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    // A line comment ends after its newline, or at the end of the text.
    if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? n : end + 1;
    }
    if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

// The dialect differences the shared SQL code needs for the server.
class ServerDialect : public SqlDialect {
public:
    QString beginWrite() const override { return QStringLiteral("BEGIN"); }
    // The server's texts compare in the case-insensitive collation; the check must see a
    // change of letter case as a change, so it compares in the byte order of "C".
    QString storedUnchanged(const QString& quotedColumn, bool textColumn) const override {
        // For a text column "name", this gives "name" COLLATE "C" IS NOT DISTINCT FROM ?. IS NOT
        // DISTINCT FROM also counts two nulls as equal.
        return quotedColumn + (textColumn ? QStringLiteral(" COLLATE \"C\"") : QString()) +
               QStringLiteral(" IS NOT DISTINCT FROM ?");
    }
    // The server refuses every later statement of a transaction after one fails, until it is
    // rolled back.
    bool failedStatementEndsTransaction() const override { return true; }
    QString returningRowids() const override { return QStringLiteral(" RETURNING rowid"); }
};

// Server types, by their fixed ids in pg_type.
enum TypeId : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kNumeric = 1700,
};

// How a result column's values are read.
enum class ColumnKind : unsigned char { Integer, Boolean, Real, Numeric, Text, Blob };

// Any type not listed, such as text, varchar or a date, is read as text.
ColumnKind columnKindOf(Oid type) {
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        return ColumnKind::Integer;
    case kBool:
        return ColumnKind::Boolean;
    case kFloat4:
    case kFloat8:
        return ColumnKind::Real;
    case kNumeric:
        return ColumnKind::Numeric;
    case kBytea:
        return ColumnKind::Blob;
    default:
        return ColumnKind::Text;
    }
}

// from_chars leaves `value` untouched when the text is not a number, so such a text reads as 0.
qint64 parseInteger(const char* text, int size) {
    qint64 value = 0;
    std::from_chars(text, text + size, value);
    return value;
}

// The server writes a float's special values as these words.
double parseReal(const char* text, int size) {
    const std::string_view v(text, size_t(size));
    if (v == "Infinity")
        return HUGE_VAL;
    if (v == "-Infinity")
        return -HUGE_VAL;
    if (v == "NaN")
        return std::nan("");
    double value = 0;
    std::from_chars(text, text + size, value);
    return value;
}

// A numeric that holds a whole number is read as one, as the file reads a sum.
bool isWholeNumber(const char* text, int size) {
    for (int i = 0; i < size; ++i)
        if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-'))
            return false;
    return size > 0 && size < 19;
}

// Gives the text form of a bound real; the special values use the server's spellings.
QByteArray realText(double value) {
    if (std::isnan(value))
        return QByteArrayLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
    // The shortest text that reads back as the same double.
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

// One statement over the server. values_ holds the text for each $n from $1, and an empty optional
// binds a null. The result is kept until reset() or a new binding, and row_ is the current row
// within it.
class PgStatement : public EngineStatement {
public:
    PgStatement(PgEngine& engine, const QString& sql) : engine_(engine) {
        // The number of marks fixes how many values the statement takes. Each starts as a null.
        ServerMarks marks = toServerMarks(sql);
        sql_ = marks.sql.toUtf8();
        names_ = std::move(marks.names);
        values_.resize(size_t(marks.count));
    }
    ~PgStatement() override { PQclear(result_); }

    void bindNull(int index) override { slot(index).reset(); }
    // Values go as text with no type given, so the server converts each to the type its place in
    // the statement needs.
    void bindInteger(int index, qint64 value) override { slot(index) = QByteArray::number(value); }
    void bindReal(int index, double value) override { slot(index) = realText(value); }
    void bindText(int index, QByteArrayView utf8) override {
        slot(index) = QByteArray(utf8.data(), utf8.size());
    }
    // For example, the bytes 01 FF go as \x01ff.
    void bindBlob(int index, QByteArrayView bytes) override {
        // bytea in the server's hex text form.
        slot(index) = QByteArrayLiteral("\\x") + QByteArray(bytes.data(), bytes.size()).toHex();
    }
    // Names are looked up as toServerMarks stored them, colon included. An unknown name gives 0,
    // which slot() refuses.
    int parameterIndex(const QString& name) const override {
        const qsizetype at = names_.indexOf(name);
        return at < 0 ? 0 : int(at) + 1;
    }

    // The first step() runs the statement, and row_ moves from -1 to 0. A result with no rows
    // returns false at once. After the last row it keeps returning false until reset() or a new
    // binding.
    bool step() override {
        if (!result_)
            run();
        if (row_ + 1 >= PQntuples(result_))
            return false;
        ++row_;
        return true;
    }
    // Clears the bindings as well as the result, so every value is null until bound again.
    void reset() override {
        PQclear(result_);
        result_ = nullptr;
        row_ = -1;
        for (auto& value : values_)
            value.reset();
    }
    // Asking for the columns runs the statement with the values bound so far. The next step()
    // reads that same result.
    int columnCount() override {
        if (!result_)
            run();
        return PQnfields(result_);
    }
    QString columnName(int column) override {
        if (!result_)
            run();
        return QString::fromUtf8(PQfname(result_, column));
    }

    // The cell readers need a step() that returned true, so that row_ names a row of the result.
    Row::Kind kind(int column) const override {
        if (PQgetisnull(result_, row_, column))
            return Row::Kind::Null;
        switch (kinds_[size_t(column)]) {
        case ColumnKind::Integer:
        case ColumnKind::Boolean:
            return Row::Kind::Integer;
        case ColumnKind::Real:
            return Row::Kind::Real;
        case ColumnKind::Numeric:
            // Each numeric value is judged on its own, so one column can give integers and reals.
            return isWholeNumber(value(column), size(column)) ? Row::Kind::Integer
                                                              : Row::Kind::Real;
        case ColumnKind::Blob:
            return Row::Kind::Blob;
        case ColumnKind::Text:
            break;
        }
        return Row::Kind::Text;
    }
    // Reals and fractional numerics are cut toward zero by the cast: 2.9 gives 2, -2.9 gives -2.
    qint64 integer(int column) const override {
        if (PQgetisnull(result_, row_, column))
            return 0;
        switch (kinds_[size_t(column)]) {
        case ColumnKind::Boolean:
            return value(column)[0] == 't' ? 1 : 0;
        case ColumnKind::Real:
            return qint64(parseReal(value(column), size(column)));
        case ColumnKind::Numeric:
            if (!isWholeNumber(value(column), size(column)))
                return qint64(parseReal(value(column), size(column)));
            break;
        default:
            break;
        }
        return parseInteger(value(column), size(column));
    }
    double real(int column) const override {
        if (PQgetisnull(result_, row_, column))
            return 0;
        if (kinds_[size_t(column)] == ColumnKind::Boolean)
            return double(integer(column));
        return parseReal(value(column), size(column));
    }
    // The server's text of the value, or the bytes of a blob.
    QByteArrayView bytes(int column) const override {
        if (PQgetisnull(result_, row_, column))
            return {};
        if (kinds_[size_t(column)] == ColumnKind::Blob) {
            size_t length = 0;
            unsigned char* decoded =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(value(column)), &length);
            blob_ = QByteArray(reinterpret_cast<const char*>(decoded), qsizetype(length));
            PQfreemem(decoded);
            return blob_;
        }
        return {value(column), size(column)};
    }
    // Builder cells count from 0, while server columns count from `firstColumn`.
    void readCells(Row::Builder& builder, int firstColumn, int count) const override {
        for (int c = 0; c < count; ++c) {
            const int sc = firstColumn + c;
            switch (kind(sc)) {
            case Row::Kind::Null:
                builder.setNull(c);
                break;
            case Row::Kind::Integer:
                builder.setInteger(c, integer(sc));
                break;
            case Row::Kind::Real:
                builder.setReal(c, real(sc));
                break;
            case Row::Kind::Text:
                // The text points into the result and is valid only while the result is kept.
                builder.setText(c, value(sc), size(sc));
                break;
            case Row::Kind::Blob: {
                const QByteArrayView b = bytes(sc);
                builder.setBlob(c, b.data(), int(b.size()));
                break;
            }
            }
        }
    }

private:
    PgEngine& engine_;
    QByteArray sql_;
    QStringList names_;
    std::vector<std::optional<QByteArray>> values_;
    PGresult* result_ = nullptr;
    std::vector<ColumnKind> kinds_;
    int row_ = -1;
    mutable QByteArray blob_;

    // Indexes run from 1 to the number of marks. Binding after a run drops the result, so the next
    // step() runs again with the new values.
    std::optional<QByteArray>& slot(int index) {
        if (index < 1 || size_t(index) > values_.size())
            throw DataError(QStringLiteral("column index out of range"));
        if (result_) { // bound again after a run: a new run
            PQclear(result_);
            result_ = nullptr;
            row_ = -1;
        }
        return values_[size_t(index - 1)];
    }
    // For a null cell, PQgetvalue gives an empty text, so callers check PQgetisnull first.
    const char* value(int column) const { return PQgetvalue(result_, row_, column); }
    int size(int column) const { return PQgetlength(result_, row_, column); }

    // The pointers point into values_, which stays unchanged during the call.
    void run() {
        std::vector<const char*> pointers;
        pointers.reserve(values_.size());
        for (const auto& v : values_)
            pointers.push_back(v ? v->constData() : nullptr);
        // After a lost connection this reconnects first, so the first statement after the server
        // is back can run.
        engine_.connection().reconnectIfLost();
        PGconn* conn = engine_.connection().handle();
        PGresult* result = PQexecParams(conn, sql_.constData(), int(pointers.size()), nullptr,
                                        pointers.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // Frees the result as throwStatementError leaves by its exception.
            const PgResult owner(result); // freed as the error leaves
            throwStatementError(result, conn);
        }
        result_ = result;
        row_ = -1;
        kinds_.clear();
        for (int c = 0; c < PQnfields(result); ++c)
            kinds_.push_back(columnKindOf(PQftype(result, c)));
        // Only a command that changes rows sets the count. A SELECT leaves the earlier count in
        // place.
        const QByteArray command(PQcmdStatus(result));
        if (command.startsWith("INSERT") || command.startsWith("UPDATE") ||
            command.startsWith("DELETE") || command.startsWith("MERGE"))
            engine_.setChanges(QByteArray(PQcmdTuples(result)).toLongLong());
    }
};

} // namespace

// For example, "a = :x AND b = ? AND c = :x" becomes "a = $1 AND b = $2 AND c = $1", with count 2
// and names {":x", ""}.
ServerMarks toServerMarks(const QString& sql) {
    ServerMarks marks;
    const qsizetype n = sql.size();
    marks.sql.reserve(n + 16);
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skipQuoted(sql, i);
        if (skipped != i) {
            marks.sql += QStringView(sql).mid(i, skipped - i);
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        if (c == QLatin1Char('?')) {
            marks.names << QString();
            marks.sql += QLatin1Char('$') + QString::number(++marks.count);
            ++i;
            continue;
        }
        // A word counts only at a name boundary not just after a colon. Letters after a colon
        // belong to a cast or a mark and are copied one by one.
        if (isNameStart(c) &&
            (i == 0 || (!isNamePart(sql[i - 1]) && sql[i - 1] != QLatin1Char(':')))) {
            qsizetype end = i + 1;
            while (end < n && isNamePart(sql[end]))
                ++end;
            const QStringView word = QStringView(sql).mid(i, end - i);
            marks.sql += word;
            i = end;
            // "x COLLATE BINARY" becomes "x COLLATE \"C\"": the spaces before BINARY become one.
            // Any other collation name stays as written.
            if (word.compare(QLatin1String("COLLATE"), Qt::CaseInsensitive) == 0) {
                // The file's byte order is BINARY; the server's is "C".
                qsizetype next = i;
                while (next < n && sql[next].isSpace())
                    ++next;
                qsizetype after = next;
                while (after < n && isNamePart(sql[after]))
                    ++after;
                if (QStringView(sql)
                        .mid(next, after - next)
                        .compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0) {
                    marks.sql += QStringLiteral(" \"C\"");
                    i = after;
                }
            }
            continue;
        }
        // Both colons of `::` are cast colons, as the first is followed by a colon and the second
        // preceded by one. They are copied as characters.
        const bool cast = (i > 0 && sql[i - 1] == QLatin1Char(':')) ||
                          (i + 1 < n && sql[i + 1] == QLatin1Char(':'));
        if (c == QLatin1Char(':') && !cast && i + 1 < n && isNameStart(sql[i + 1])) {
            qsizetype end = i + 1;
            while (end < n && isNamePart(sql[end]))
                ++end;
            const QString name = sql.mid(i, end - i);
            // A name met again takes the number of its first appearance, so one value is bound
            // once for every place it appears.
            qsizetype number = marks.names.indexOf(name) + 1;
            if (number == 0) {
                marks.names << name;
                number = ++marks.count;
            }
            marks.sql += QLatin1Char('$') + QString::number(number);
            i = end;
            continue;
        }
        marks.sql += c;
        ++i;
    }
    return marks;
}

PgEngine::PgEngine(std::unique_ptr<PgConnection> connection) : connection_(std::move(connection)) {}

PgEngine::~PgEngine() = default;

std::unique_ptr<EngineStatement> PgEngine::prepare(const QString& sql) {
    return std::make_unique<PgStatement>(*this, sql);
}

// A failed transaction (INERROR) is still open until rolled back. An idle connection or an unknown
// status, such as a lost connection, gives false.
bool PgEngine::inTransaction() const {
    const PGTransactionStatusType status = PQtransactionStatus(connection_->handle());
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

std::unique_ptr<EngineCopy> PgEngine::copyInto(const QString& table, const QString& keyColumn,
                                               const QStringList& columns) {
    return std::make_unique<PgCopy>(*this, table, keyColumn, columns);
}

const SqlDialect& PgEngine::dialect() const {
    // Holds no state, so every engine shares one.
    static const ServerDialect dialect;
    return dialect;
}

void PgEngine::readNotices() {
    // Taking a notice connects again first when the server ended the session.
    while (std::optional<PgNotification> notice = connection_->takeNotification()) {
        // Notices on other channels are dropped. So are this session's own notices, whose sender
        // is this session's backend process. The payload names a table.
        if (notice->channel != QLatin1String(kServerChangeChannel) ||
            notice->senderProcessId == PQbackendPID(connection_->handle()))
            continue;
        ++notices_;
        changedTables_.insert(notice->payload);
    }
    // sessionsSeen_ starts at 1, as sessions() does, so a change means at least one reconnect
    // since the last look.
    if (connection_->sessions() != sessionsSeen_) {
        // What the others announced while the connection was away went with the old
        // session: anything may have changed.
        sessionsSeen_ = connection_->sessions();
        ++notices_;
        everythingChanged_ = true;
    }
}

// Returns the tables gathered so far and starts an empty set.
QSet<QString> PgEngine::takeChangedTables() {
    return std::exchange(changedTables_, {});
}

bool PgEngine::takeEverythingChanged() {
    return std::exchange(everythingChanged_, false);
}

} // namespace px
