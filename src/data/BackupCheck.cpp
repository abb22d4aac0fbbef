/*
 * Decides whether a file can serve as a backup of the program's database and, if not, gives a
 * short reason phrase. BackupFile opens the file read-only and immutable, keeping any open failure
 * as text. problem then refuses the database in use and runs databaseProblem. That checks, in
 * order, the meta table, the password verifier, the layout version, every schema table and field,
 * and finally the engine's integrity check. An empty reason means the file passed or the check was
 * cancelled, told apart by *cancelled. unusableBackupMessage wraps a reason into the sentence
 * shown.
 */
#include "BackupCheck.h"

#include "FileIdentity.h"
#include "PasswordVerifier.h"
#include "Schema.h"
#include "TextCut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace px {

namespace {

// How many engine steps pass between two calls of the progress callback.
constexpr int kProgressSteps = 2000;

// Shared by databaseProblem and the engine's progress callback; once cancelled is set it stays
// set.
struct ProgressHook {
    const CopyProgress* progress;
    CopyStage stage;
    bool cancelled = false;
};

int onProgress(void* data) {
    auto* hook = static_cast<ProgressHook*>(data);
    // An empty CopyProgress is never called, and one that returns false cancels. A non-zero return
    // makes the engine interrupt the running statement.
    if (*hook->progress && !(*hook->progress)(hook->stage, 0, 0))
        hook->cancelled = true;
    return hook->cancelled ? 1 : 0;
}

// A statement that finalizes itself. The checks run on files that may be anything at
// all, so every failure is a reason to report, never an exception.
class Query {
public:
    Query(sqlite3* db, const char* sql) : db_(db) {
        // A failed prepare stays in rc_, so bind and step then do nothing and failed() reports it.
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void bind(int index, const QByteArray& text) {
        if (rc_ == SQLITE_OK)
            sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    // True while a row is available; failed() says whether it stopped on an error.
    bool step() {
        // A statement that is done or has failed is not stepped again, so loops may call step
        // until it returns false.
        if (rc_ != SQLITE_OK && rc_ != SQLITE_ROW)
            return false;
        rc_ = sqlite3_step(stmt_);
        return rc_ == SQLITE_ROW;
    }
    bool failed() const { return rc_ != SQLITE_OK && rc_ != SQLITE_ROW && rc_ != SQLITE_DONE; }
    int errorCode() const { return sqlite3_extended_errcode(db_); }
    QString errorText() const { return QString::fromUtf8(sqlite3_errmsg(db_)); }
    QByteArray text(int column) const {
        return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                          sqlite3_column_bytes(stmt_, column));
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

// The most of the engine's words a reason quotes.
constexpr int kEngineWords = 80;

// The engine's report as a short tail on one line of ours: its first finding, without
// the heading that names the schema ("*** in database main ***"), cut to a short start.
QString engineWords(const QString& report) {
    const QStringList lines = report.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString words = line.simplified();
        if (words.isEmpty() ||
            (words.startsWith(QLatin1String("*** ")) && words.endsWith(QLatin1String(" ***"))))
            continue;
        if (words.size() <= kEngineWords)
            return words;
        return cutText(words, kEngineWords - 1) + QChar(0x2026);
    }
    return {};
}

QString damagedReason(const QString& report) {
    const QString words = engineWords(report);
    if (words.isEmpty())
        return QStringLiteral("it is damaged");
    return QStringLiteral("it is damaged (the engine found: %1)").arg(words);
}

// What an engine failure says about the file.
QString failureReason(const Query& query, const ProgressHook& hook) {
    // The low byte of the extended code is the primary result, so every extended form of
    // SQLITE_CORRUPT counts as damage.
    const int code = query.errorCode() & 0xff;
    // A cancel or an interrupt gives no reason, and stopped() reports the cancel instead.
    if (hook.cancelled || code == SQLITE_INTERRUPT)
        return {};
    if (code == SQLITE_NOTADB)
        return QStringLiteral("it is not a database file");
    if (code == SQLITE_CORRUPT)
        return damagedReason(query.errorText());
    return QStringLiteral("it cannot be read (%1)").arg(engineWords(query.errorText()));
}

bool sameFile(const QString& a, const QString& b) {
    const FileIdentity first = fileIdentity(a);
    // Two missing files are never taken as the same.
    return first.exists && first == fileIdentity(b);
}

} // namespace

BackupFile::BackupFile(const QString& path) : path_(QFileInfo(path).absoluteFilePath()) {
    // A URI, so that the file can be opened immutable; the path is percent-encoded, so
    // that a '?', '#' or '%' in a folder name stays part of the name.
    QByteArray uri = "file:";
    // A path such as "C:/Data/a.db" gets a slash in front, giving "file:/C:/Data/a.db"; a path
    // starting with '/' already has one.
    if (!path_.startsWith(QLatin1Char('/')))
        uri += '/';
    // '/' and ':' stay literal so separators and a drive letter keep their meaning; a space
    // becomes %20.
    uri += QUrl::toPercentEncoding(QDir::fromNativeSeparators(path_), "/:");
    uri += "?mode=ro&immutable=1";
    if (!QFileInfo(path_).isFile()) {
        openError_ = QStringLiteral("it does not exist");
        return;
    }
    if (sqlite3_open_v2(uri.constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        openError_ = QStringLiteral("it cannot be opened (%1)")
                         .arg(engineWords(QString::fromUtf8(sqlite3_errmsg(db_))));
        // The handle is closed even after a failed open, and the null db_ tells pageSize and
        // problem that no file is open.
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

BackupFile::~BackupFile() {
    sqlite3_close(db_);
}

int BackupFile::pageSize() const {
    if (!db_)
        return 0;
    Query query(db_, "PRAGMA page_size");
    // The page size comes back as a row; 0 when no file is open or the query fails.
    return query.step() ? query.text(0).toInt() : 0;
}

QString BackupFile::problem(const QString& password, const QString& live,
                            const CopyProgress& progress, bool* cancelled) {
    *cancelled = false;
    // Refused first, so the database in use is turned away even when it would pass every other
    // check.
    if (!live.isEmpty() && sameFile(path_, live))
        return QStringLiteral("it is the database in use");
    if (!db_)
        return openError_;
    return databaseProblem(db_, password, CopyStage::CheckingBackup, progress, cancelled);
}

QString databaseProblem(sqlite3* db, const QString& password, CopyStage stage,
                        const CopyProgress& progress, bool* cancelled) {
    ProgressHook hook{&progress, stage};
    // The hook lives on this stack frame, so Unhook removes the handler on every return path.
    sqlite3_progress_handler(db, kProgressSteps, onProgress, &hook);
    struct Unhook {
        sqlite3* db;
        ~Unhook() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
    } unhook{db};
    // Every return goes through stopped, so a cancelled check always yields an empty string with
    // *cancelled set to true.
    const auto stopped = [&](const QString& reason) {
        *cancelled = hook.cancelled;
        return hook.cancelled ? QString() : reason;
    };

    // Another program's database has no PxMeta table.
    QByteArray verifier, version;
    bool hasMeta = false;
    {
        Query tables(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'PxMeta'");
        hasMeta = tables.step();
        if (tables.failed())
            return stopped(failureReason(tables, hook));
    }
    if (!hasMeta)
        return stopped(QStringLiteral("it is not a Pellucor database"));
    {
        Query meta(db, "SELECT Name, Value FROM PxMeta WHERE Name IN (?, ?)");
        meta.bind(1, "PasswordVerifier");
        meta.bind(2, "SchemaVersion");
        while (meta.step())
            (meta.text(0) == "PasswordVerifier" ? verifier : version) = meta.text(1);
        if (meta.failed())
            return stopped(failureReason(meta, hook));
    }
    if (verifier.isEmpty())
        return stopped(QStringLiteral("it is not a Pellucor database"));
    if (!checkPasswordVerifier(verifier, password))
        return stopped(QStringLiteral("it is protected by another database password"));
    bool numeric = false;
    const int schemaVersion = version.toInt(&numeric);
    // Only the exact version passes. A non-number such as "2a" is quoted as it stands, and
    // "(none)" is shown when there is no version.
    if (!numeric || schemaVersion != kSchemaVersion)
        return stopped(
            QStringLiteral("its layout version %1 is not known to this program")
                .arg(version.isEmpty() ? QStringLiteral("(none)") : QString::fromUtf8(version)));

    for (const TableDef& table : schemaTables()) {
        Query columns(db, "SELECT name FROM pragma_table_info(?)");
        columns.bind(1, table.name.toUtf8());
        QStringList present;
        while (columns.step())
            present << QString::fromUtf8(columns.text(0)).toLower();
        if (columns.failed())
            return stopped(failureReason(columns, hook));
        if (present.isEmpty())
            return stopped(QStringLiteral("it has no table '%1'").arg(table.name));
        for (const FieldDef& field : table.fields)
            if (!present.contains(field.name.toLower()))
                return stopped(
                    QStringLiteral("its table '%1' has no field '%2'").arg(table.name, field.name));
    }

    // With the argument 1 the check stops at its first finding, so its one row is "ok" or that
    // finding.
    Query integrity(db, "PRAGMA integrity_check(1)");
    QByteArray verdict;
    if (integrity.step())
        verdict = integrity.text(0);
    if (integrity.failed())
        return stopped(failureReason(integrity, hook));
    if (verdict != "ok")
        return stopped(damagedReason(QString::fromUtf8(verdict)));
    return stopped({});
}

QString unusableBackupMessage(const QString& path, const QString& reason) {
    // The reason follows a colon and gets a full stop, so reasons are lower-case clauses without
    // one of their own.
    return QStringLiteral("'%1' is not a usable Pellucor backup: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace px
