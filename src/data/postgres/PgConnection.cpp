#include "PgConnection.h"

#include "LibPq.h"
#include "data/Row.h"

#include <QDeadlineTimer>
#include <cerrno>
#include <libpq-fe.h>
#include <poll.h>
#include <vector>

namespace px {

namespace {

QString fromServer(const char* text) {
    return QString::fromUtf8(text).trimmed();
}

} // namespace

[[noreturn]] void throwStatementError(const PGresult* result, PGconn* conn) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    QString message;
    if (primary) {
        message = fromServer(primary);
        if (const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL))
            message += QLatin1Char('\n') + fromServer(detail);
    } else {
        message = fromServer(result ? PQresultErrorMessage(result) : "");
        if (message.isEmpty())
            message = fromServer(PQerrorMessage(conn));
    }
    if (PQstatus(conn) == CONNECTION_BAD)
        message += QLatin1Char('\n') + QLatin1String(kServerLostAdvice);
    throw PgError(message, QString::fromLatin1(state ? state : ""));
}

namespace {

// A bound value in the server's text form; null for a null.
std::optional<QByteArray> boundText(const QVariant& value) {
    switch (storageKind(value)) {
    case Row::Kind::Null:
        return std::nullopt;
    case Row::Kind::Integer:
        return QByteArray::number(value.toLongLong());
    case Row::Kind::Real:
        // Shortest text that reads back as the same double.
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case Row::Kind::Text:
    case Row::Kind::Blob:
        break;
    }
    return value.toString().toUtf8();
}

} // namespace

PgResult::PgResult(pg_result* result) : result_(result) {}

PgResult::~PgResult() {
    PQclear(result_);
}

PgResult::PgResult(PgResult&& other) noexcept : result_(other.result_) {
    other.result_ = nullptr;
}

PgResult& PgResult::operator=(PgResult&& other) noexcept {
    if (this != &other) {
        PQclear(result_);
        result_ = other.result_;
        other.result_ = nullptr;
    }
    return *this;
}

int PgResult::rows() const {
    return PQntuples(result_);
}

int PgResult::columns() const {
    return PQnfields(result_);
}

QString PgResult::columnName(int column) const {
    return QString::fromUtf8(PQfname(result_, column));
}

bool PgResult::isNull(int row, int column) const {
    return PQgetisnull(result_, row, column) != 0;
}

QString PgResult::text(int row, int column) const {
    return QString::fromUtf8(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

QVariant PgResult::value(int row, int column) const {
    if (isNull(row, column))
        return {};
    return text(row, column);
}

qint64 PgResult::affectedRows() const {
    return QByteArray(PQcmdTuples(result_)).toLongLong();
}

PgConnection::PgConnection(const QString& connectionString, const QString& password) {
    loadLibPq();
    const QByteArray text = connectionString.toUtf8();
    const QByteArray secret = password.toUtf8();
    // The string is taken whole (keywords or a URI); the program reads and writes UTF-8
    // whatever it asks for. Keywords after the string override what it says.
    std::vector<const char*> keywords = {"dbname", "client_encoding", "fallback_application_name"};
    std::vector<const char*> values = {text.constData(), "UTF8", "pellucor"};
    if (!secret.isEmpty()) {
        keywords.push_back("password");
        values.push_back(secret.constData());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PQconnectdbParams(keywords.data(), values.data(), 1);
    if (!conn_)
        throw DataError(QStringLiteral("Out of memory while connecting to the server."));
    // The server's notices (a session ended by a restart) are not for the programs'
    // standard error; what matters reaches the caller as an error.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    if (PQstatus(conn_) != CONNECTION_OK) {
        const QString message = fromServer(PQerrorMessage(conn_));
        const bool needsPassword = PQconnectionNeedsPassword(conn_) != 0;
        PQfinish(conn_);
        conn_ = nullptr;
        if (needsPassword)
            throw ServerPasswordNeeded(message);
        throw DataError(message);
    }
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

PgResult PgConnection::exec(const QString& sql, const QVariantList& values) {
    reconnectIfLost();
    std::vector<std::optional<QByteArray>> texts;
    texts.reserve(size_t(values.size()));
    std::vector<const char*> pointers;
    pointers.reserve(size_t(values.size()));
    for (const QVariant& v : values) {
        texts.push_back(boundText(v));
        pointers.push_back(texts.back() ? texts.back()->constData() : nullptr);
    }
    PGresult* raw = PQexecParams(conn_, sql.toUtf8().constData(), int(pointers.size()), nullptr,
                                 pointers.data(), nullptr, nullptr, 0);
    PgResult result(raw);
    const ExecStatusType status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throwStatementError(raw, conn_);
    return result;
}

std::optional<PgNotification> PgConnection::takeNotification() {
    reconnectIfLost();
    if (PQconsumeInput(conn_) == 0)
        failConnection();
    PGnotify* notify = PQnotifies(conn_);
    if (!notify)
        return std::nullopt;
    PgNotification n{QString::fromUtf8(notify->relname), QString::fromUtf8(notify->extra),
                     notify->be_pid};
    PQfreemem(notify);
    return n;
}

std::optional<PgNotification> PgConnection::waitForNotification(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (auto n = takeNotification())
            return n;
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return std::nullopt;
        pollfd watched{socket(), POLLIN, 0};
        if (poll(&watched, 1, int(left)) < 0 && errno != EINTR)
            failConnection();
    }
}

int PgConnection::socket() const {
    return PQsocket(conn_);
}

bool PgConnection::lost() const {
    return PQstatus(conn_) == CONNECTION_BAD;
}

void PgConnection::readWhatIsSent() {
    // The last word of a session that ends is followed by the end of the stream, which a
    // second read finds; a few reads are as many as that takes.
    for (int reads = 0; reads < 4 && !lost(); ++reads) {
        pollfd watched{socket(), POLLIN, 0};
        if (poll(&watched, 1, 0) <= 0 || PQconsumeInput(conn_) == 0)
            return;
    }
}

void PgConnection::setSessionSetup(std::function<void(PgConnection&)> setup) {
    sessionSetup_ = std::move(setup);
    if (sessionSetup_)
        sessionSetup_(*this);
}

bool PgConnection::reconnectIfLost() {
    // A server that ended an idle session (a restart) has closed its socket: reading what
    // it sent finds that out without a query, and the command then runs on a new session
    // instead of failing. Inside a transaction a lost session fails its statement.
    if (!lost() && PQtransactionStatus(conn_) == PQTRANS_IDLE)
        readWhatIsSent();
    if (!lost())
        return false;
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        failConnection();
    ++sessions_;
    if (sessionSetup_)
        sessionSetup_(*this);
    return true;
}

bool connectionStringHasPassword(const QString& connectionString) {
    loadLibPq();
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connectionString.toUtf8().constData(), &error);
    PQfreemem(error);
    bool found = false;
    for (PQconninfoOption* o = options; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, "password") == 0 && o->val)
            found = true;
    PQconninfoFree(options);
    return found;
}

void PgConnection::failConnection() const {
    QString message = fromServer(PQerrorMessage(conn_));
    if (lost())
        message += QLatin1Char('\n') + QLatin1String(kServerLostAdvice);
    throw DataError(message);
}

} // namespace px
