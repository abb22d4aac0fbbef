#pragma once

#include "data/DataError.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

struct pg_conn;
struct pg_result;

namespace px {

// An error reported by a PostgreSQL server, with its five-character SQLSTATE code
// ("23505" for a duplicate key), so that callers can tell refusals apart without
// reading the text.
class PgError : public DataError {
public:
    PgError(const QString& message, const QString& sqlState)
        : DataError(message), sqlState_(sqlState) {}
    const QString& sqlState() const { return sqlState_; }

private:
    QString sqlState_;
};

// The rows a statement returned, as the server's text values; a null is told apart from
// an empty text.
class PgResult {
public:
    explicit PgResult(pg_result* result);
    ~PgResult();
    PgResult(PgResult&& other) noexcept;
    PgResult& operator=(PgResult&& other) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    int rows() const;
    int columns() const;
    QString columnName(int column) const;
    bool isNull(int row, int column) const;
    QString text(int row, int column) const;
    // The text, or a null QVariant for a null.
    QVariant value(int row, int column) const;
    // The rows an INSERT, UPDATE or DELETE touched.
    qint64 affectedRows() const;
    pg_result* handle() const { return result_; }

private:
    pg_result* result_;
};

// A notification sent with NOTIFY (or pg_notify) on a channel this connection listens to.
struct PgNotification {
    QString channel;
    QString payload;
    int senderProcessId = 0;
};

// One connection to a PostgreSQL server through libpq. The connection string passes to
// libpq unchanged: a password comes from libpq's own sources (~/.pgpass, PGPASSWORD, ...).
// Errors are thrown as DataError carrying the server's own text (PgError when the server
// refused a statement).
class PgConnection {
public:
    // `password`, when not empty, goes to libpq as its password keyword (over one the
    // string may name). Throws ServerPasswordNeeded when the server asks for a password
    // that no source gave, DataError with libpq's text for any other failure.
    explicit PgConnection(const QString& connectionString, const QString& password = {});
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Runs one statement. Values are always bound ($1, $2, ...), never pasted into the
    // text: a null QVariant is a null, a bool 1 or 0, numbers and texts as they are.
    PgResult exec(const QString& sql, const QVariantList& values = {});

    // The next notification received, reading what the server has sent so far without
    // waiting.
    std::optional<PgNotification> takeNotification();
    // Waits up to `timeoutMs` for a notification.
    std::optional<PgNotification> waitForNotification(int timeoutMs);
    // The connection's socket, for an event loop to watch.
    int socket() const;
    // True once the server has gone away (restart, network): a new connection is needed.
    bool lost() const;

    // Statements every session of this connection needs (LISTEN, a read-only session):
    // run at once, and again on the new session after a reconnect.
    void setSessionSetup(std::function<void(PgConnection&)> setup);
    // Connects again, with the same settings and password, when the connection was lost
    // (also when the server ended it while idle); true when it did. Throws DataError with
    // libpq's text while the server is still away. Every statement and every look for
    // notices starts with it, so the first command after the server is back works.
    bool reconnectIfLost();
    // How many sessions the connection has had: 1, and one more for each reconnect.
    // What other sessions announced while it was away is lost with the old session.
    int sessions() const { return sessions_; }

    pg_conn* handle() const { return conn_; }

private:
    pg_conn* conn_ = nullptr;
    std::function<void(PgConnection&)> sessionSetup_;
    int sessions_ = 1;

    [[noreturn]] void failConnection() const;
    void readWhatIsSent();
};

// Said after the server's own words when a command failed because the server went away.
inline constexpr char kServerLostAdvice[] =
    "The server cannot be reached: your change is still in the window; save it again once "
    "the server is back.";

// Throws the server's own words for a statement that failed: its message and the detail
// that names the value or the key at fault, with the SQLSTATE (PgError); libpq's text when
// the server said nothing (a lost connection), followed by kServerLostAdvice when the
// connection is lost.
[[noreturn]] void throwStatementError(const pg_result* result, pg_conn* conn);

// Whether a libpq connection string (keywords or a URI) names a password; false for
// one libpq cannot read, which the connection itself then reports.
bool connectionStringHasPassword(const QString& connectionString);

} // namespace px
