#pragma once

#include "BackgroundCheckpoint.h"
#include "ConnectionString.h"
#include "Row.h"

#include <QObject>
#include <QString>
#include <map>
#include <memory>

struct sqlite3;

namespace px {

class PgEngine;
class SqlEngine;
class TablePrefetch;
class TableStore;

// The one connection of a program to its database: Pellucor.px, or a PostgreSQL server
// database when one is set. On the file it opens an existing file only, refuses a wrong
// password before any data is read and without writing a byte, and shares the file with
// the other program (WAL and a busy timeout).
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    void setConnectionString(const QString& text);
    QString connectionString() const { return connectionString_; }
    // A libpq connection string or URI naming a server database, set before open();
    // empty for the file of the connection string.
    void setServer(const QString& conninfo);
    bool onServer() const { return !server_.isEmpty(); }
    // The password for the server when libpq's own sources give none. It goes to libpq
    // only and is never written anywhere.
    void setServerPassword(const QString& password) { serverPassword_ = password; }
    // The file's provider from the connection string, or "PostgreSQL" on a server.
    QString providerName() const;
    // No dialog is ever shown for the login; kept for callers that set it off.
    void setLoginPrompt(bool) {}
    // For a program that only reads: the file is opened read-only, so a read-only file
    // or folder serves it, and it never changes the file; on a server every transaction
    // is read-only. Set before open().
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // How long a read or write waits for another program's lock before it fails; five
    // seconds unless set before open(). A program that must not stall its window thread
    // sets it short and tries again later.
    void setBusyTimeout(int ms) { busyTimeoutMs_ = ms; }
    int busyTimeout() const { return busyTimeoutMs_; }

    // Checks the file read-only first and opens it for writing only once it is accepted.
    // Throws DataError with the engine's or the layer's text; a file or folder that
    // cannot be written, when writing is wanted, is refused and named as such. A server
    // that asks for a password no source gave throws ServerPasswordNeeded.
    void open();
    // Closes every data set on the connection first (closing() is their cue): a data set
    // that kept its rows would look open and fail at its next save.
    void close();
    bool connected() const { return engine_ != nullptr; }
    // The engine that runs the statements. Throws DataError when the connection is closed.
    SqlEngine& engine() const;
    // The file's own handle, for what only the file engine does (backups). Throws
    // DataError when closed or on a server.
    sqlite3* handle() const;

    // The shared rows of one table, read once and kept in step with the writes made
    // through this connection.
    TableStore& store(const QString& table);

    // Marks every table stale when another connection has written since the last call;
    // on a server only the tables the others announced they changed.
    void noticeOutsideChanges();
    // Marks every table stale whatever data_version says: for a change this connection
    // made to the whole file (a restore), which its own data_version does not count.
    void markAllStale();
    // A number that changes whenever another connection commits a change to the file
    // (on a server: announces a change); asking costs next to nothing and sends no query.
    // Throws DataError.
    qint64 dataVersion() const;

    // Starts reading these tables (those this connection has not read yet) on a thread
    // of its own, for the stores to take when they first need their rows. Nothing on a
    // server.
    void prefetch(const QStringList& tables);
    // The rows read ahead of `table`, waiting for them; null when it was not read ahead
    // or when the file may have changed since (another program committed, or this
    // connection wrote): the store reads the table itself then.
    std::shared_ptr<RowVector> takePrefetched(const QString& table);
    // Drops what was read ahead and not taken.
    void endPrefetch();

    // A large write keeps its pages in the -wal file while it runs (nothing is copied to
    // the file twice) and leaves copying them to the file to a thread of its own once it
    // ends: holdCheckpoints() at its start, releaseCheckpoints() at its end. The three do
    // nothing on a server.
    void holdCheckpoints();
    void releaseCheckpoints();
    // Returns once that copy is done: for work on the whole file (a backup, a restore).
    void finishCheckpoint() { checkpoint_.wait(); }

signals:
    // Sent by close() while the file is still open.
    void closing();

private:
    QString connectionString_;
    QString server_, serverPassword_;
    std::unique_ptr<SqlEngine> engine_;
    sqlite3* db_ = nullptr;  // the file's, while open on the file
    PgEngine* pg_ = nullptr; // the server's, while open on a server
    bool readOnly_ = false;
    int busyTimeoutMs_ = 5000;
    qint64 dataVersion_ = -1;
    std::map<QString, std::unique_ptr<TableStore>> stores_;
    int checkpointHolds_ = 0;
    BackgroundCheckpoint checkpoint_;
    std::unique_ptr<TablePrefetch> prefetch_;
    qint64 prefetchVersion_ = -1, prefetchChanges_ = -1;

    void openChecked(const QString& path, const QString& password);
    void openServer();
};

} // namespace px
