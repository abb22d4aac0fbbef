#include "DatabaseBackup.h"

#include "Connection.h"
#include "ConnectionString.h"
#include "PartFile.h"
#include "platform/Platform.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <optional>
#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace px {

namespace {

// Pages copied per step of a restore: small enough for the progress window to answer
// Cancel at once, large enough to cost nothing.
constexpr int kPagesPerStep = 256;
constexpr int kEngineStepsPerCall = 2000;
constexpr int kBusyRetryMs = 25;

// The engine calls back during a long statement; a refusal interrupts the statement.
struct EngineProgress {
    const CopyProgress& progress;
    CopyStage stage;
    bool cancelled = false;

    EngineProgress(sqlite3* db, const CopyProgress& p, CopyStage s)
        : progress(p), stage(s), db_(db) {
        sqlite3_progress_handler(db_, kEngineStepsPerCall, &EngineProgress::call, this);
    }
    ~EngineProgress() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    EngineProgress(const EngineProgress&) = delete;
    EngineProgress& operator=(const EngineProgress&) = delete;

private:
    sqlite3* db_;
    static int call(void* data) {
        auto* self = static_cast<EngineProgress*>(data);
        if (self->progress && !self->progress(self->stage, 0, 0))
            self->cancelled = true;
        return self->cancelled ? 1 : 0;
    }
};

// Runs one statement with at most one text parameter; false on any failure.
bool run(sqlite3* db, const char* sql, const QString& parameter = {}) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    if (!parameter.isNull()) {
        const QByteArray text = QFile::encodeName(parameter);
        sqlite3_bind_text(stmt, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

int pageSizeOf(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int size = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        size = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return size;
}

// Puts what was written to a file or a folder (the names in it) on the disk itself, so
// that a power cut after a rename cannot leave a name over an empty file.
bool syncToDisk(const QString& path) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#else
    // Windows flushes a file when it is closed after FlushFileBuffers; folders have no
    // handle to flush.
    QFile file(path);
    if (QFileInfo(path).isDir())
        return true;
    return file.open(QIODevice::ReadWrite) && file.flush();
#endif
}

// Removes a file on every way out unless it was kept, with the journal the engine may
// have left beside it.
class Scratch {
public:
    explicit Scratch(QString path) : path_(std::move(path)) {}
    ~Scratch() {
        if (!path_.isEmpty())
            removeWithSideFiles(path_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    void keep() { path_.clear(); }

private:
    QString path_;
};

// The engine waits for no lock during a copy: the copy loop waits itself, so that the
// progress window stays alive and Cancel is heard.
class NoBusyWait {
public:
    explicit NoBusyWait(Connection& connection) : connection_(connection) {
        sqlite3_busy_timeout(connection_.handle(), 0);
    }
    ~NoBusyWait() { sqlite3_busy_timeout(connection_.handle(), connection_.busyTimeout()); }
    NoBusyWait(const NoBusyWait&) = delete;
    NoBusyWait& operator=(const NoBusyWait&) = delete;

private:
    Connection& connection_;
};

enum class CopyResult { Done, Cancelled, Busy, Failed };

// Copies the whole of `source` into the main database of `target` with the online backup
// API. The target takes the copy as one transaction: until the last step it is
// unchanged, and sqlite3_backup_finish before then rolls it back.
CopyResult copyDatabase(sqlite3* source, sqlite3* target, CopyStage stage,
                        const CopyProgress& progress, bool mayCancel, int busyGiveUpMs) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        return CopyResult::Failed;
    QElapsedTimer waiting;
    for (;;) {
        const int rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_DONE)
            break;
        const int total = sqlite3_backup_pagecount(backup);
        const bool asked =
            progress ? progress(stage, total - sqlite3_backup_remaining(backup), total) : true;
        if (!asked && mayCancel) {
            sqlite3_backup_finish(backup);
            return CopyResult::Cancelled;
        }
        if (rc == SQLITE_OK) {
            waiting.invalidate();
            continue;
        }
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (!waiting.isValid())
                waiting.start();
            if (waiting.elapsed() >= busyGiveUpMs) {
                sqlite3_backup_finish(backup);
                return CopyResult::Busy;
            }
            QThread::msleep(kBusyRetryMs);
            continue;
        }
        sqlite3_backup_finish(backup);
        return CopyResult::Failed;
    }
    return sqlite3_backup_finish(backup) == SQLITE_OK ? CopyResult::Done : CopyResult::Failed;
}

// The database file the connection was opened on.
QString databasePath(const Connection& live) {
    return QDir::fromNativeSeparators(parseConnectionString(live.connectionString()).dataSource);
}

BackupResult writeCopy(Connection& live, const QString& target, const QString& password,
                       bool replace, CopyStage writing, CopyStage checking,
                       const CopyProgress& progress) {
    live.finishCheckpoint();
    const QString folder = QFileInfo(target).absolutePath();
    PartFile scratch(target);
    if (scratch.path().isEmpty())
        return BackupResult::NotWritten;
    {
        // VACUUM INTO writes what the connection sees, committed rows in the -wal
        // included, and takes an empty file as its target. The name is bound, never
        // spliced into the statement.
        EngineProgress hook(live.handle(), progress, writing);
        const bool written = run(live.handle(), "VACUUM INTO ?", scratch.path());
        if (hook.cancelled)
            return BackupResult::Cancelled;
        if (!written)
            return BackupResult::NotWritten;
    }
    if (!syncToDisk(scratch.path()))
        return BackupResult::NotWritten;
    {
        BackupFile copy(scratch.path());
        if (!copy.handle())
            return BackupResult::NotWritten;
        bool cancelled = false;
        const QString problem =
            databaseProblem(copy.handle(), password, checking, progress, &cancelled);
        if (cancelled)
            return BackupResult::Cancelled;
        if (!problem.isEmpty())
            return BackupResult::NotWritten;
    }
    if (replace ? !fileSystem().replace(scratch.path(), target)
                : !fileSystem().rename(scratch.path(), target))
        return replace ? BackupResult::NotReplaced : BackupResult::NotWritten;
    scratch.keep();
    syncToDisk(folder);
    return BackupResult::Written;
}

} // namespace

BackupResult writeBackup(Connection& live, const QString& target, const QString& password,
                         bool replace, const CopyProgress& progress) {
    // The part files of backups that ended in a crash: those of every target named like
    // this one ("*.PXB" for "Monday.PXB").
    const QFileInfo info(target);
    removeLeftoverParts(info.absolutePath(),
                        info.suffix().isEmpty()
                            ? QRegularExpression::escape(info.fileName())
                            : QStringLiteral(".+\\.") + QRegularExpression::escape(info.suffix()));
    return writeCopy(live, target, password, replace, CopyStage::Writing, CopyStage::CheckingCopy,
                     progress);
}

QString safetyCopyPath(const QString& databasePath) {
    return databasePath + QStringLiteral(".BAK");
}

void removeLeftoverCopies(const QString& databasePath) {
    const QFileInfo database(databasePath);
    removeLeftoverParts(database.absolutePath(), QRegularExpression::escape(database.fileName()) +
                                                     QStringLiteral("(?:\\.BAK)?"));
}

RestoreResult restoreDatabase(Connection& live, BackupFile& backup, const QString& password,
                              const CopyProgress& progress, int busyGiveUpMs) {
    live.finishCheckpoint();
    const QString path = databasePath(live);
    const QString safety = safetyCopyPath(path);
    removeLeftoverCopies(path);
    switch (writeCopy(live, safety, password, false, CopyStage::SafetyCopy,
                      CopyStage::CheckingSafetyCopy, progress)) {
    case BackupResult::Written:
        break;
    case BackupResult::Cancelled:
        return RestoreResult::Cancelled;
    case BackupResult::NotWritten:
    case BackupResult::NotReplaced:
        return RestoreResult::NoSafetyCopy;
    }
    // Until the copy has gone in, the safety copy is only in the way.
    Scratch safetyCopy(safety);

    // A WAL file keeps its page size, so a backup with another one is first brought to
    // the database's in a scratch copy: copied whole, then rebuilt with the new size.
    sqlite3* source = backup.handle();
    std::optional<PartFile> conversion; // goes after the connection to it is closed
    sqlite3* converted = nullptr;
    struct Closer {
        sqlite3*& db;
        ~Closer() { sqlite3_close(db); }
    } closer{converted};
    const int pageSize = pageSizeOf(live.handle());
    if (pageSizeOf(source) != pageSize) {
        conversion.emplace(path);
        if (conversion->path().isEmpty() ||
            sqlite3_open_v2(QFile::encodeName(conversion->path()).constData(), &converted,
                            SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return RestoreResult::NotCopied;
        const CopyResult copied =
            copyDatabase(source, converted, CopyStage::Converting, progress, true, busyGiveUpMs);
        if (copied == CopyResult::Cancelled)
            return RestoreResult::Cancelled;
        if (copied != CopyResult::Done)
            return RestoreResult::NotCopied;
        // The pages came with the backup's journal mode, and in WAL mode the page size
        // stays as it is: the copy leaves it first.
        EngineProgress hook(converted, progress, CopyStage::Converting);
        const bool rebuilt =
            run(converted, "PRAGMA journal_mode = DELETE") &&
            run(converted,
                QStringLiteral("PRAGMA page_size = %1").arg(pageSize).toLatin1().constData()) &&
            run(converted, "VACUUM") && pageSizeOf(converted) == pageSize;
        if (hook.cancelled)
            return RestoreResult::Cancelled;
        if (!rebuilt)
            return RestoreResult::NotCopied;
        source = converted;
    }

    {
        NoBusyWait noWait(live);
        const CopyResult copied =
            copyDatabase(source, live.handle(), CopyStage::Restoring, progress, true, busyGiveUpMs);
        if (copied == CopyResult::Cancelled)
            return RestoreResult::Cancelled;
        if (copied != CopyResult::Done)
            return RestoreResult::NotCopied;
    }
    live.markAllStale();

    // The copy is in; it is checked as another program will open the file.
    QString problem;
    {
        sqlite3* check = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &check, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            bool cancelled = false;
            // Too late to cancel: the check decides whether the copy stays.
            const CopyProgress onlyShown = [&](CopyStage stage, qint64 done, qint64 total) {
                if (progress)
                    progress(stage, done, total);
                return true;
            };
            problem = databaseProblem(check, password, CopyStage::CheckingRestored, onlyShown,
                                      &cancelled);
        } else {
            problem = QString::fromUtf8(sqlite3_errmsg(check));
        }
        sqlite3_close(check);
    }
    if (problem.isEmpty())
        return RestoreResult::Restored;

    BackupFile before(safety);
    CopyResult putBack = CopyResult::Failed;
    if (before.handle()) {
        NoBusyWait noWait(live);
        putBack = copyDatabase(before.handle(), live.handle(), CopyStage::PuttingBack, progress,
                               false, busyGiveUpMs);
    }
    live.markAllStale();
    if (putBack != CopyResult::Done) {
        safetyCopy.keep();
        return RestoreResult::NotPutBack;
    }
    return RestoreResult::PutBack;
}

} // namespace px
