#include "Connection.h"

#include "DataError.h"
#include "PasswordVerifier.h"
#include "Statement.h"
#include "TableStore.h"
#include "TextOrder.h"

#include <QDir>
#include <sqlite3.h>

namespace px {

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection() {
    close();
}

void Connection::setConnectionString(const QString& text) {
    if (connected())
        throw DataError(QStringLiteral("Operation is not allowed when the object is open."));
    connectionString_ = text;
}

QString Connection::providerName() const {
    return parseConnectionString(connectionString_).provider;
}

void Connection::open() {
    if (connected())
        return;
    const ConnectionSettings settings = parseConnectionString(connectionString_);
    const QString path = QDir::fromNativeSeparators(settings.dataSource);

    sqlite3* db = nullptr;
    // Never SQLITE_OPEN_CREATE: a missing file is an error, not a new empty database.
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto failWith = [&](const QString& text) {
        sqlite3_close(db);
        throw DataError(text);
    };
    if (rc != SQLITE_OK)
        failWith(QStringLiteral("Could not open the database file '%1': %2")
                     .arg(QDir::toNativeSeparators(path), QString::fromUtf8(sqlite3_errmsg(db))));
    sqlite3_busy_timeout(db, 5000);
    // A double-quoted name must always be a name: without this, SQLite reads a quoted
    // field that the file lacks as a text literal and the missing field goes unnoticed.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);

    QByteArray verifier;
    try {
        Statement read(db, QStringLiteral("SELECT Value FROM PxMeta WHERE Name = ?"));
        read.bind(1, QStringLiteral("PasswordVerifier"));
        if (read.step())
            verifier = read.text(0).toUtf8();
    } catch (const DataError& e) {
        failWith(QStringLiteral("'%1' is not a Pellucor database: %2")
                     .arg(QDir::toNativeSeparators(path), e.message()));
    }
    if (verifier.isEmpty())
        failWith(QStringLiteral("'%1' is not a Pellucor database: it holds no password verifier.")
                     .arg(QDir::toNativeSeparators(path)));
    if (!checkPasswordVerifier(verifier, settings.password))
        failWith(QStringLiteral("Not a valid password."));

    // WAL lets Beaconet read while Pellucor writes. newdb makes files in WAL already,
    // so this only changes a file some other tool wrote.
    try {
        Statement wal(db, QStringLiteral("PRAGMA journal_mode=WAL"));
        wal.exec();
    } catch (const DataError& e) {
        failWith(e.message());
    }
    registerTextCollation(db);
    db_ = db;
    dataVersion_ = -1;
    noticeOutsideChanges();
}

void Connection::close() {
    if (!db_)
        return;
    stores_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3* Connection::handle() const {
    if (!db_)
        throw DataError(QStringLiteral("Connection is not open."));
    return db_;
}

TableStore& Connection::store(const QString& table) {
    auto it = stores_.find(table);
    if (it == stores_.end())
        it = stores_.emplace(table, std::make_unique<TableStore>(*this, table)).first;
    return *it->second;
}

void Connection::noticeOutsideChanges() {
    Statement version(handle(), QStringLiteral("PRAGMA data_version"));
    version.step();
    const qint64 now = version.integer(0);
    if (dataVersion_ >= 0 && now != dataVersion_)
        for (auto& [name, store] : stores_)
            store->markStale();
    dataVersion_ = now;
}

} // namespace px
