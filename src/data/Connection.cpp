#include "Connection.h"

#include "DataError.h"
#include "PasswordVerifier.h"
#include "SqliteEngine.h"
#include "Statement.h"
#include "TablePrefetch.h"
#include "TableStore.h"
#include "TextOrder.h"
#include "postgres/PgConnection.h"
#include "postgres/PgEngine.h"
#include "postgres/ServerSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

void Connection::setServer(const QString& conninfo) {
    if (connected())
        throw DataError(QStringLiteral("Operation is not allowed when the object is open."));
    server_ = conninfo.trimmed();
}

QString Connection::providerName() const {
    if (onServer())
        return QStringLiteral("PostgreSQL");
    return parseConnectionString(connectionString_).provider;
}

namespace {

struct EngineError {
    int code = SQLITE_OK; // extended result code
    QString text;
};

EngineError errorOf(sqlite3* db) {
    return {sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))};
}

// Opens the file as it is (never creating it) with the engine's settings the programs
// rely on; on failure returns nullptr and says why.
sqlite3* openFile(const QString& path, int access, EngineError* error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, access | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        *error = errorOf(db);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    // A double-quoted name must always be a name: without this, SQLite reads a quoted
    // field that the file lacks as a text literal and the missing field goes unnoticed.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    registerTextCollation(db);
    return db;
}

// The stored password verifier; an empty result with error->code still SQLITE_OK when
// the table holds none.
QByteArray readVerifier(sqlite3* db, EngineError* error) {
    static const char kSql[] = "SELECT Value FROM PxMeta WHERE Name = ?";
    static const char kName[] = "PasswordVerifier";
    sqlite3_stmt* stmt = nullptr;
    QByteArray verifier;
    int rc = sqlite3_prepare_v2(db, kSql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, kName, -1, SQLITE_STATIC);
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            verifier = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                  sqlite3_column_bytes(stmt, 0));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        *error = errorOf(db);
    sqlite3_finalize(stmt);
    return verifier;
}

[[noreturn]] void refuse(sqlite3* db, const QString& text) {
    sqlite3_close(db);
    throw DataError(text);
}

// A failure of the engine told as what it means to the user.
QString explain(const QString& path, const EngineError& error) {
    const QString file = QDir::toNativeSeparators(path);
    if (error.code == SQLITE_READONLY_DIRECTORY)
        return QStringLiteral("The database file '%1' cannot be written: its folder '%2' is "
                              "read-only.")
            .arg(file, QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    // A query the file cannot answer (no such table) or a file that is no database.
    if (error.code == SQLITE_ERROR || (error.code & 0xff) == SQLITE_NOTADB)
        return QStringLiteral("'%1' is not a Pellucor database: %2").arg(file, error.text);
    return QStringLiteral("Could not open the database file '%1': %2").arg(file, error.text);
}

// Whether the file had its WAL side files before the check opened it.
struct SideFiles {
    bool wal = false;
    bool shm = false;
};

SideFiles sideFilesOf(const QString& path) {
    return {QFileInfo::exists(path + QStringLiteral("-wal")),
            QFileInfo::exists(path + QStringLiteral("-shm"))};
}

// Reading a WAL file, even read-only, makes its -wal and -shm; a refused open must not
// leave them behind. Only files the check made are removed, and only by the engine:
// the last connection closing a WAL file deletes them, and does nothing while any other
// connection (of this program or another) still has the file open. A -wal that holds
// anything is someone's work and stays.
void removeSideFilesMadeByCheck(const QString& path, SideFiles before) {
    if (before.wal || before.shm)
        return;
    const QString wal = path + QStringLiteral("-wal");
    const SideFiles now = sideFilesOf(path);
    if ((!now.wal && !now.shm) || QFileInfo(wal).size() != 0)
        return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        // A read joins the WAL, so that closing sees the side files as its own.
        sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

} // namespace

void Connection::open() {
    if (connected())
        return;
    if (onServer()) {
        openServer();
        return;
    }
    const ConnectionSettings settings = parseConnectionString(connectionString_);
    const QString path = QDir::fromNativeSeparators(settings.dataSource);
    const SideFiles before = sideFilesOf(path);
    try {
        openChecked(path, settings.password);
    } catch (const DataError&) {
        removeSideFilesMadeByCheck(path, before);
        throw;
    }
}

void Connection::openChecked(const QString& path, const QString& password) {

    // The checks read through a connection that cannot write: someone without the
    // password, or another program's file, must not change a byte, and closing a
    // read-only connection never checkpoints a waiting -wal into the file.
    EngineError error;
    sqlite3* checking = openFile(path, SQLITE_OPEN_READONLY, &error);
    if (!checking)
        throw DataError(explain(path, error));
    sqlite3_db_config(checking, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    QByteArray verifier = readVerifier(checking, &error);
    if (error.code == SQLITE_READONLY_ROLLBACK) {
        // A rollback-journal file whose last write was cut off cannot be read until the
        // journal puts back what was there before, which takes a writer. Any reader of
        // the file does this; it restores the last saved state, it changes no saved data.
        sqlite3_close(checking);
        error = {};
        checking = openFile(path, SQLITE_OPEN_READWRITE, &error);
        if (!checking)
            throw DataError(explain(path, error));
        sqlite3_db_config(checking, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        verifier = readVerifier(checking, &error);
    }
    if (error.code != SQLITE_OK)
        refuse(checking, explain(path, error));
    if (verifier.isEmpty())
        refuse(checking,
               QStringLiteral("'%1' is not a Pellucor database: it holds no password verifier.")
                   .arg(QDir::toNativeSeparators(path)));
    if (!checkPasswordVerifier(verifier, password))
        refuse(checking, QStringLiteral("Not a valid password."));
    if (readOnly_) {
        if (sqlite3_db_readonly(checking, "main") != 1) { // it had to undo a cut-off write
            sqlite3_close(checking);
            checking = openFile(path, SQLITE_OPEN_READONLY, &error);
            if (!checking)
                throw DataError(explain(path, error));
        }
        db_ = checking;
        engine_ = std::make_unique<SqliteEngine>(db_);
        sqlite3_busy_timeout(db_, busyTimeoutMs_);
        dataVersion_ = -1;
        noticeOutsideChanges();
        return;
    }
    sqlite3_close(checking);

    // Accepted: now for writing. A file or folder that cannot be written is said at once,
    // before anyone types work that could not be kept.
    sqlite3* db = openFile(path, SQLITE_OPEN_READWRITE, &error);
    if (!db)
        throw DataError(explain(path, error));
    if (sqlite3_db_readonly(db, "main") == 1)
        refuse(db,
               QStringLiteral("The database file '%1' cannot be written: the file is read-only.")
                   .arg(QDir::toNativeSeparators(path)));
    // WAL lets Beaconet read while Pellucor writes. newdb makes files in WAL already,
    // so this only changes a file some other tool wrote.
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        refuse(db, explain(path, errorOf(db)));
    db_ = db;
    engine_ = std::make_unique<SqliteEngine>(db_);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    dataVersion_ = -1;
    noticeOutsideChanges();
}

void Connection::openServer() {
    auto server = std::make_unique<PgConnection>(server_, serverPassword_);
    // Every session, also one made again after the server was away: a program that only
    // reads cannot write in it, and it hears the others' changes.
    server->setSessionSetup([readOnly = readOnly_](PgConnection& session) {
        if (readOnly)
            session.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
        session.exec(QStringLiteral("LISTEN %1").arg(QLatin1String(kServerChangeChannel)));
    });
    // Said at once for a database that is not the programs' (or cannot be read).
    server->exec(QStringLiteral("SELECT \"Value\" FROM \"PxMeta\" WHERE \"Name\" = $1"),
                 {QStringLiteral("SchemaVersion")});
    auto engine = std::make_unique<PgEngine>(std::move(server));
    pg_ = engine.get();
    engine_ = std::move(engine);
    dataVersion_ = -1;
    noticeOutsideChanges();
}

void Connection::close() {
    if (!engine_)
        return;
    emit closing();
    endPrefetch();
    checkpoint_.wait();
    checkpointHolds_ = 0;
    stores_.clear();
    engine_.reset();
    pg_ = nullptr;
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

namespace {
// The engine's own default: the -wal file is copied into the file at the first commit
// after it holds this many pages.
constexpr int kAutoCheckpointPages = 1000;
} // namespace

void Connection::holdCheckpoints() {
    if (!db_)
        return;
    if (checkpointHolds_++ == 0)
        sqlite3_wal_autocheckpoint(handle(), 0);
}

void Connection::releaseCheckpoints() {
    if (!db_)
        return;
    if (checkpointHolds_ == 0 || --checkpointHolds_ > 0)
        return;
    sqlite3_wal_autocheckpoint(handle(), kAutoCheckpointPages);
    if (const char* path = sqlite3_db_filename(db_, "main"); path && *path)
        checkpoint_.start(QFile::decodeName(path));
}

void Connection::prefetch(const QStringList& tables) {
    endPrefetch();
    if (onServer())
        return;
    QStringList unread;
    for (const QString& table : tables) {
        auto it = stores_.find(table);
        if ((it == stores_.end() || it->second->needsRead()) && !unread.contains(table))
            unread << table;
    }
    const char* path = sqlite3_db_filename(handle(), "main");
    if (unread.isEmpty() || !path || !*path)
        return;
    // Taken before the thread begins to read: whatever another program commits from
    // here on changes the version.
    prefetchVersion_ = dataVersion();
    prefetchChanges_ = sqlite3_total_changes64(db_);
    prefetch_ = std::make_unique<TablePrefetch>(QFile::decodeName(path), unread);
}

std::shared_ptr<RowVector> Connection::takePrefetched(const QString& table) {
    if (!prefetch_)
        return nullptr;
    std::shared_ptr<RowVector> rows = prefetch_->take(table);
    if (rows &&
        (dataVersion() != prefetchVersion_ || sqlite3_total_changes64(db_) != prefetchChanges_)) {
        endPrefetch();
        return nullptr;
    }
    return rows;
}

void Connection::endPrefetch() {
    prefetch_.reset();
}

sqlite3* Connection::handle() const {
    if (!db_)
        throw DataError(onServer() && connected()
                            ? QStringLiteral("This works on the database file only.")
                            : QStringLiteral("Connection is not open."));
    return db_;
}

SqlEngine& Connection::engine() const {
    if (!engine_)
        throw DataError(QStringLiteral("Connection is not open."));
    return *engine_;
}

TableStore& Connection::store(const QString& table) {
    auto it = stores_.find(table);
    if (it == stores_.end())
        it = stores_.emplace(table, std::make_unique<TableStore>(*this, table)).first;
    return *it->second;
}

qint64 Connection::dataVersion() const {
    if (pg_) {
        pg_->readNotices();
        return pg_->outsideNotices();
    }
    Statement version(handle(), QStringLiteral("PRAGMA data_version"));
    version.step();
    return version.integer(0);
}

void Connection::markAllStale() {
    for (auto& [name, store] : stores_)
        store->markStale();
}

void Connection::noticeOutsideChanges() {
    if (pg_) {
        // The notices name the tables: only those are read again.
        pg_->readNotices();
        if (pg_->takeEverythingChanged())
            markAllStale();
        for (const QString& table : pg_->takeChangedTables())
            if (auto it = stores_.find(table); it != stores_.end())
                it->second->markStale();
        dataVersion_ = pg_->outsideNotices();
        return;
    }
    const qint64 now = dataVersion();
    if (dataVersion_ >= 0 && now != dataVersion_)
        for (auto& [name, store] : stores_)
            store->markStale();
    dataVersion_ = now;
}

} // namespace px
