#include "BackgroundCheckpoint.h"

#include <QFile>
#include <sqlite3.h>

namespace px {

namespace {
void checkpoint(const QByteArray& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK) {
        // Closing must not try a second, blocking checkpoint of its own.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // A connection learns that the file is in WAL mode at its first read.
        if (sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK)
            sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    // A failure costs nothing: the next commit of the programs checkpoints as usual.
    sqlite3_close_v2(db);
}
} // namespace

void BackgroundCheckpoint::start(const QString& path) {
    wait();
    thread_ = std::thread(checkpoint, QFile::encodeName(path));
}

void BackgroundCheckpoint::wait() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace px
