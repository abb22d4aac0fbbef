#pragma once

#include <QString>
#include <functional>

struct sqlite3;

namespace px {

// The stages of a backup or a restore, as the progress window names them.
enum class CopyStage {
    Writing,            // a backup being written
    CheckingCopy,       // the backup just written
    CheckingBackup,     // a backup chosen for a restore
    SafetyCopy,         // the safety copy before a restore
    CheckingSafetyCopy, // the safety copy just written
    Converting,         // a backup of another page size, brought to the database's
    Restoring,          // the backup copied into the database
    CheckingRestored,   // the database after that copy
    PuttingBack,        // the safety copy copied back after a failed check
};

// Called now and then during a long copy or check with the work done and the whole work
// (0 when it is not known); false asks to stop.
using CopyProgress = std::function<bool(CopyStage stage, qint64 done, qint64 total)>;

// A file chosen as a backup, opened so that nothing can change it: read-only and
// immutable, so the engine neither writes nor looks for a -wal or -shm beside it.
class BackupFile {
public:
    // Never throws: a file that cannot be opened is reported by problem().
    explicit BackupFile(const QString& path);
    ~BackupFile();
    BackupFile(const BackupFile&) = delete;
    BackupFile& operator=(const BackupFile&) = delete;

    QString path() const { return path_; }

    // Why the file cannot serve as a Pellucor database protected by `password`: empty
    // when it can. `live` is the database in use, refused as a backup of itself. Reads
    // the whole file (integrity check); false from `progress` stops it and sets
    // *cancelled.
    QString problem(const QString& password, const QString& live, const CopyProgress& progress,
                    bool* cancelled);

    // The open file, for copying from; null when it could not be opened.
    sqlite3* handle() const { return db_; }
    int pageSize() const;

private:
    QString path_;
    sqlite3* db_ = nullptr;
    QString openError_;
};

// Why the database at `db` cannot serve as a Pellucor database protected by `password`,
// or empty: the password verifier, the layout version, every table and field, and the
// engine's integrity check. `stage` is what progress is told.
QString databaseProblem(sqlite3* db, const QString& password, CopyStage stage,
                        const CopyProgress& progress, bool* cancelled);

// The text of an error box for a file refused as a backup.
QString unusableBackupMessage(const QString& path, const QString& reason);

} // namespace px
