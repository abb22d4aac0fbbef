/*
 * Tests writing backups of the live database, checking a chosen backup file, and restoring a
 * backup over the live database. The fixture writes bulk companies and one person, then opens the
 * live connection. Fake platform services and a FaultyDisk are in place, so file operations can be
 * recorded and renames, writes or reads made to fail. Helpers read files back without changing
 * them. Each test checks what every file holds and which files remain in the target folder and
 * beside the database. Parameterised suites drive cancels, full disks, failed renames and
 * unreadable files through writeBackup, BackupFile::problem and restoreDatabase.
 */
#include "data/DatabaseBackup.h"

#include "DamagedDatabase.h"
#include "EndedProcess.h"
#include "FaultyDisk.h"
#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/DatabaseFile.h"
#include "data/PartFile.h"
#include "platform/doubles/FakePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace px {
namespace {

// The test database's password, used for every backup, check and restore.
const QString kPassword = QString::fromLatin1(TestDatabase::kPassword);

// Gives a fixed marker when the file cannot be opened. A missing target therefore compares equal
// to itself before and after, and unequal to any file that appears.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Sorted names including hidden and system files, so -journal, -wal and -shm leftovers are counted
// too.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Runs SQL on a file with a connection of its own, closed at once; the file is left
// without a -wal (the last connection to close takes it in).
void execIn(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The error text is printed only when SQLite set one.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The names in People of a file, read without changing it or leaving a file beside it.
QStringList namesIn(const QString& path) {
    // immutable=1 makes SQLite read the file as it is, with no locks and no -journal, -wal or -shm
    // files. Every character but '/' is percent-encoded, so ?, # and % stay part of the path.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + "?immutable=1";
    sqlite3* db = nullptr;
    QStringList names;
    // If the open or the prepare fails, the list comes back empty.
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Name FROM People ORDER BY Name", -1, &stmt, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                names << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    // Called after a failed open as well, since SQLite can hand back a handle even then.
    sqlite3_close(db);
    return names;
}

// The names in People as a program that opens the database now sees them.
QStringList namesOpened(const TestDatabase& db) {
    // A new connection reads the file as it is now, not through the live connection's data sets.
    Connection connection;
    openConnection(connection, db);
    DataSet people("PeopleTable", connection, "People");
    people.setOrder("Name");
    people.open();
    QStringList names;
    for (people.first(); !people.eof(); people.next())
        names << people.text("Name");
    return names;
}

// Enough rows that the copies take many engine steps and several steps of pages, so
// every stage reports progress at least once.
void addBulk(TestDatabase& db) {
    // One transaction for all 600 inserts. Each company carries 3000 characters, about 1.8 million
    // in all.
    db.exec("BEGIN");
    const QString text(3000, QLatin1Char('x'));
    for (int i = 0; i < 600; ++i)
        db.exec("INSERT INTO Companies (Name, Comments) VALUES (?, ?)",
                {QStringLiteral("Bulk %1").arg(i), text});
    db.exec("COMMIT");
}

// Members are built in order: fakes, the disk hook, the database, then the live connection.
// elsewhere is a separate temporary folder for backup targets.
class DatabaseBackupTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    FaultyDisk disk{FaultyDisk::Fault::None}; // before any connection opens
    TestDatabase db;
    Connection live;
    QTemporaryDir elsewhere;

    // The bulk rows and Ann are written before the live connection opens.
    void SetUp() override {
        ASSERT_TRUE(elsewhere.isValid());
        addBulk(db);
        db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Ann')");
        openConnection(live, db);
    }
    QString target(const char* name) const { return elsewhere.filePath(QString::fromLatin1(name)); }
    // Lists the database's folder, to check that nothing was left beside the database.
    QStringList liveFiles() const { return filesIn(db.folder()); }
};

// ---------------------------------------------------------------- backup

TEST_F(DatabaseBackupTest, BackupHoldsRowsThatAreStillInTheLog) {
    // Bob is written while the live connection holds the file open, so the row can stay in the
    // -wal instead of the main file.
    db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Bob')");
    // The premise: a byte copy of the file alone misses the row the log still holds.
    QFile::copy(db.path(), target("bytes.px"));
    EXPECT_FALSE(namesIn(target("bytes.px")).contains("Bob"));
    // The backup must leave the main file's bytes unchanged.
    const QByteArray before = bytesOf(db.path());

    // Arguments: the connection, the target, the password, whether an existing target may be
    // replaced, and an optional progress callback.
    EXPECT_EQ(writeBackup(live, target("Monday.PXB"), kPassword, false, {}), BackupResult::Written);

    EXPECT_EQ(namesIn(target("Monday.PXB")), QStringList({"Ann", "Bob"}));
    EXPECT_EQ(bytesOf(db.path()), before);
    // Only the backup and the byte copy remain, with no part file or journal beside them.
    EXPECT_EQ(filesIn(elsewhere.path()), QStringList({"Monday.PXB", "bytes.px"}));
}

TEST_F(DatabaseBackupTest, ReplacingPutsTheNewBackupOverTheOld) {
    QFile old(target("Monday.PXB"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old backup");
    old.close();

    // With replace true, the last operation the fake file system recorded is a Replace onto the
    // target.
    EXPECT_EQ(writeBackup(live, target("Monday.PXB"), kPassword, true, {}), BackupResult::Written);

    EXPECT_EQ(namesIn(target("Monday.PXB")), QStringList{"Ann"});
    EXPECT_EQ(filesIn(elsewhere.path()), QStringList{"Monday.PXB"});
    using Op = FakeFileSystem::Op;
    ASSERT_FALSE(fakes.files->calls.empty());
    EXPECT_EQ(fakes.files->calls.back().op, Op::Replace);
    EXPECT_EQ(fakes.files->calls.back().target, target("Monday.PXB"));
}

TEST_F(DatabaseBackupTest, WithoutReplaceAnExistingTargetStays) {
    QFile old(target("Monday.PXB"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old backup");
    old.close();

    // Without replace, an existing target gives NotWritten and keeps its old bytes, with no other
    // file beside it.
    EXPECT_EQ(writeBackup(live, target("Monday.PXB"), kPassword, false, {}),
              BackupResult::NotWritten);
    EXPECT_EQ(bytesOf(target("Monday.PXB")), "the old backup");
    EXPECT_EQ(filesIn(elsewhere.path()), QStringList{"Monday.PXB"});
}

constexpr CopyStage kNoCancel = CopyStage::PuttingBack; // a backup never meets it

// oldBackup says whether a backup already stands at the target. arm sets the fault, cancelAt is
// the stage that cancels, and expected is the result.
struct BackupFailure {
    const char* name;
    bool oldBackup;
    std::function<void(FakeFileSystem&, FaultyDisk&)> arm;
    CopyStage cancelAt; // Writing..: cancel there; PuttingBack (never met): no cancel
    BackupResult expected;
};

class BackupFailureTest : public DatabaseBackupTest,
                          public ::testing::WithParamInterface<BackupFailure> {};

// Whatever fails, the target keeps its old bytes or stays absent. No other file is left in either
// folder, and the live database keeps its rows.
TEST_P(BackupFailureTest, LeavesNoFileAndTheOldBackupAsItWas) {
    const BackupFailure& c = GetParam();
    const QString monday = target("Monday.PXB");
    if (c.oldBackup) {
        // Bob is added after the old backup, so the live data differs from what the target holds.
        ASSERT_EQ(writeBackup(live, monday, kPassword, false, {}), BackupResult::Written);
        db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Bob')");
    }
    // Without an old backup this is the missing-file marker, so the check below also proves no
    // target was created.
    const QByteArray oldBytes = bytesOf(monday);
    const QStringList liveBefore = liveFiles();
    if (c.arm)
        c.arm(*fakes.files, disk);
    int calls = 0;
    // Returns false, which cancels, whenever the stage named in cancelAt is reported. kNoCancel is
    // never reported, so it never cancels.
    const CopyProgress progress = [&](CopyStage stage, qint64, qint64) {
        ++calls;
        return stage != c.cancelAt;
    };

    // The replace flag follows oldBackup, so the cases over an old backup go through the replace
    // path.
    EXPECT_EQ(writeBackup(live, monday, kPassword, c.oldBackup, progress), c.expected);

    // Faults are cleared before the checks, which open and read files themselves.
    disk.setFault(FaultyDisk::Fault::None);
    fakes.files->clearFailures();
    if (c.cancelAt != kNoCancel) {
        // The bulk rows make every stage report at least once, so a cancel case must have seen
        // calls.
        EXPECT_GT(calls, 0);
    }
    EXPECT_EQ(bytesOf(monday), oldBytes);
    EXPECT_EQ(filesIn(elsewhere.path()), c.oldBackup ? QStringList{"Monday.PXB"} : QStringList{});
    EXPECT_EQ(liveFiles(), liveBefore);
    EXPECT_EQ(namesOpened(db), c.oldBackup ? QStringList({"Ann", "Bob"}) : QStringList{"Ann"});
}

const auto diskFull = [](FakeFileSystem&, FaultyDisk& disk) {
    disk.setFault(FaultyDisk::Fault::Full);
};
// Fails both Rename and Replace, covering a new target as well as one put over an old backup.
const auto renameFails = [](FakeFileSystem& files, FaultyDisk&) {
    files.failOn(FakeFileSystem::Op::Rename);
    files.failOn(FakeFileSystem::Op::Replace);
};

// A failed rename gives NotWritten for a new target but NotReplaced over an old one. A full disk
// gives NotWritten either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupFailureTest,
    ::testing::Values(
        BackupFailure{"CancelWhileWriting", false, {}, CopyStage::Writing, BackupResult::Cancelled},
        BackupFailure{
            "CancelWhileChecking", false, {}, CopyStage::CheckingCopy, BackupResult::Cancelled},
        BackupFailure{
            "CancelWhileWritingOverOld", true, {}, CopyStage::Writing, BackupResult::Cancelled},
        BackupFailure{"CancelWhileCheckingOverOld",
                      true,
                      {},
                      CopyStage::CheckingCopy,
                      BackupResult::Cancelled},
        BackupFailure{"DiskFull", false, diskFull, kNoCancel, BackupResult::NotWritten},
        BackupFailure{"DiskFullOverOld", true, diskFull, kNoCancel, BackupResult::NotWritten},
        BackupFailure{"RenameFails", false, renameFails, kNoCancel, BackupResult::NotWritten},
        BackupFailure{"ReplaceFails", true, renameFails, kNoCancel, BackupResult::NotReplaced}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- leftovers of a crash

// Files that a test puts in a folder, and whether they are to stay there.
struct FolderFile {
    QString name;
    bool stays;
};

// Each file is created with NewOnly, so a name already in the folder fails the test instead of
// being overwritten.
void writeFiles(const QString& folder, const std::vector<FolderFile>& files) {
    for (const FolderFile& f : files) {
        QFile file(folder + QLatin1Char('/') + f.name);
        ASSERT_TRUE(file.open(QIODevice::NewOnly)) << f.name.toStdString();
        file.write("half a copy");
    }
}

// Sorted names expected to remain: the given others plus each file marked stays, ready to compare
// with filesIn.
QStringList staying(const std::vector<FolderFile>& files, QStringList others) {
    for (const FolderFile& f : files)
        if (f.stays)
            others << f.name;
    others.sort();
    return others;
}

// A crash during a backup leaves its part file; the next backup to that folder removes
// every such leftover of an ended program, and nothing else.
TEST_F(DatabaseBackupTest, ABackupRemovesWhatEarlierBackupsLeftInItsFolder) {
    // A part file carrying the id of an ended process counts as a crash leftover; the running id
    // marks a backup in progress.
    const qint64 ended = endedProcessId();
    const qint64 running = QCoreApplication::applicationPid();
    ASSERT_GT(ended, 0);
    // Only parts of a .PXB target with the ended id and a six-character token are removed,
    // together with their -journal or -wal even when the part itself is gone. A lower-case .pxb,
    // another extension, a five-character token, a foreign host field or an added suffix all stay.
    const QString endedPart = partFileName("Monday.PXB", ended, "AbC123");
    const QString runningPart = partFileName("Monday.PXB", running, "RuNn1n");
    const std::vector<FolderFile> files = {
        {endedPart, false},
        {endedPart + "-journal", false},
        {partFileName("old.PXB.PXB", ended, "xyzXYZ"), false},
        {partFileName("Tuesday.PXB", ended, "QwErTy") + "-wal", false}, // its part file gone
        {runningPart, true}, // another backup being written now
        {runningPart + "-journal", true},
        {QStringLiteral("Monday.PXB.other-computer.%1.AbC123.part").arg(ended), true},
        {partFileName("Monday.pxb", ended, "AbC123"), true},
        {partFileName("notes.txt", ended, "AbC123"), true},
        {partFileName("Pellucor.px.BAK", ended, "AbC123"), true}, // a restore's
        {partFileName("Monday.PXB", ended, "AbC12"), true},
        {endedPart + ".old", true},
        {"Monday.PXB.part", true},
        {"Monday.PXB.AbC123.part", true},
    };
    writeFiles(elsewhere.path(), files);

    EXPECT_EQ(writeBackup(live, target("Wednesday.PXB"), kPassword, false, {}),
              BackupResult::Written);

    // Only the new backup and the files marked stays remain.
    EXPECT_EQ(filesIn(elsewhere.path()), staying(files, {"Wednesday.PXB"}));
    EXPECT_EQ(namesIn(target("Wednesday.PXB")), QStringList{"Ann"});
}

// ---------------------------------------------------------------- checking a backup

struct UnusableFile {
    const char* name;
    // make builds the file at the given path; reason is the exact text problem() must return.
    std::function<void(const QString& path)> make;
    QString reason;
};

class BackupCheckTest : public DatabaseBackupTest,
                        public ::testing::WithParamInterface<UnusableFile> {};

// Creates a proper database with the password, then spoils it with the given SQL on a connection
// of its own.
void pellucorFile(const QString& path, const char* sql) {
    createDatabase(path, kPassword);
    if (sql)
        execIn(path, sql);
}

// problem(password, path in use, progress, &cancelled) returns why a file is no usable backup, or
// an empty text. Checking must leave the file's bytes and the folder as they were.
TEST_P(BackupCheckTest, NamesTheReasonAndChangesNothing) {
    const UnusableFile& c = GetParam();
    const QString path = target("chosen.PXB");
    c.make(path);
    const QByteArray before = bytesOf(path);
    ASSERT_EQ(filesIn(elsewhere.path()), QStringList{"chosen.PXB"});

    QString reason;
    {
        // Destroyed at the end of the block, so whatever the check holds open is released before
        // the folder is listed.
        BackupFile file(path);
        // Starts true, so the check below proves problem() cleared it.
        bool cancelled = true;
        reason = file.problem(kPassword, db.path(), {}, &cancelled);
        EXPECT_FALSE(cancelled);
    }

    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(filesIn(elsewhere.path()), QStringList{"chosen.PXB"});
}

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupCheckTest,
    ::testing::Values(
        UnusableFile{"NotADatabase",
                     [](const QString& p) {
                         // 6400 bytes of plain text.
                         writeText(p,
                                   QByteArray("Monday's notes, not a database.\n").repeated(200));
                     },
                     "it is not a database file"},
        UnusableFile{"AnotherProgramsFile",
                     [](const QString& p) {
                         // A SQLite file made without the program's own setup, holding one
                         // unrelated table.
                         sqlite3* db = nullptr;
                         sqlite3_open(QFile::encodeName(p).constData(), &db);
                         sqlite3_exec(db, "CREATE TABLE Notes (Text)", nullptr, nullptr, nullptr);
                         sqlite3_close(db);
                     },
                     "it is not a Pellucor database"},
        UnusableFile{"WrongPassword", [](const QString& p) { createDatabase(p, "Other"); },
                     "it is protected by another database password"},
        UnusableFile{"UnknownLayoutVersion",
                     [](const QString& p) {
                         // The layout version is the SchemaVersion row of PxMeta.
                         pellucorFile(p,
                                      "UPDATE PxMeta SET Value = '7' WHERE Name = 'SchemaVersion'");
                     },
                     "its layout version 7 is not known to this program"},
        UnusableFile{"MissingTable",
                     [](const QString& p) { pellucorFile(p, "DROP TABLE CalendarEvents"); },
                     "it has no table 'CalendarEvents'"},
        UnusableFile{
            "MissingField",
            [](const QString& p) { pellucorFile(p, "ALTER TABLE Companies DROP COLUMN Fax"); },
            "its table 'Companies' has no field 'Fax'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine's report of a damaged page comes over several lines; the reason is one line
// of ours with the engine's words in a short tail.
TEST_F(DatabaseBackupTest, ADamagedFileIsNamedInOneLine) {
    const QString path = target("chosen.PXB");
    // Returns the page it damaged; the expected reason names that page number.
    const int page = writeDamagedDatabase(path, kPassword);
    ASSERT_GT(page, 1);
    const QByteArray before = bytesOf(path);

    QString reason;
    {
        BackupFile file(path);
        bool cancelled = true;
        reason = file.problem(kPassword, db.path(), {}, &cancelled);
        EXPECT_FALSE(cancelled);
    }

    // Only the engine's first line is kept, in parentheses after our own words.
    const QString expected =
        QStringLiteral("it is damaged (the engine found: Page %1: btreeInitPage() returns "
                       "error code 11)")
            .arg(page);
    EXPECT_EQ(reason, expected);
    // unusableBackupMessage quotes the path in native separators, then adds the reason and a full
    // stop.
    EXPECT_EQ(unusableBackupMessage(path, reason),
              "'" + QDir::toNativeSeparators(path) +
                  "' is not a usable Pellucor backup: " + expected + ".");
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_EQ(filesIn(elsewhere.path()), QStringList{"chosen.PXB"});
}

TEST_F(DatabaseBackupTest, TheDatabaseInUseIsNoBackup) {
    // The live database's own path is refused with its own reason.
    BackupFile file(db.path());
    bool cancelled = false;
    const QString reason = file.problem(kPassword, db.path(), {}, &cancelled);
    EXPECT_EQ(reason, "it is the database in use");
    EXPECT_EQ(unusableBackupMessage(db.path(), reason),
              "'" + QDir::toNativeSeparators(db.path()) +
                  "' is not a usable Pellucor backup: it is the database in use.");
}

TEST_F(DatabaseBackupTest, AFolderNameWithUriCharactersIsReadAsAName) {
    // ?, # and %20 would read as a query, a fragment and an escape in a file URI. The check must
    // take them as plain characters, find no problem, and leave only the backup.
    const QString folder = elsewhere.filePath("a?b#c%20d");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/Monday.PXB";
    ASSERT_EQ(writeBackup(live, path, kPassword, false, {}), BackupResult::Written);

    BackupFile file(path);
    bool cancelled = false;
    EXPECT_EQ(file.problem(kPassword, db.path(), {}, &cancelled), "");
    EXPECT_EQ(filesIn(folder), QStringList{"Monday.PXB"});
}

TEST_F(DatabaseBackupTest, CancellingTheCheckSaysSo) {
    ASSERT_EQ(writeBackup(live, target("Monday.PXB"), kPassword, false, {}), BackupResult::Written);
    BackupFile file(target("Monday.PXB"));
    bool cancelled = false;
    // A callback that returns false at once cancels the check. The reason comes back empty, just
    // as for a good file, so callers must look at cancelled.
    const QString reason = file.problem(
        kPassword, db.path(), [](CopyStage, qint64, qint64) { return false; }, &cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(reason, "");
}

// ---------------------------------------------------------------- restore

class RestoreTest : public DatabaseBackupTest {
protected:
    // The path and bytes of the backup holding Ann, kept to check that a restore never changes it.
    QString monday;
    QByteArray mondayBytes;

    // A backup that holds Ann; the database then holds Bob instead.
    void SetUp() override {
        // The base SetUp comes first: the bulk rows, Ann and the live connection.
        DatabaseBackupTest::SetUp();
        monday = target("Monday.PXB");
        ASSERT_EQ(writeBackup(live, monday, kPassword, false, {}), BackupResult::Written);
        mondayBytes = bytesOf(monday);
        db.exec("DELETE FROM People");
        db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Bob')");
    }
    // The database file with its -shm and -wal, which WAL mode keeps beside it, plus an optional
    // extra name, sorted as filesIn gives them.
    QStringList liveFilesAnd(const char* extra = nullptr) const {
        QStringList files = {"Pellucor.px", "Pellucor.px-shm", "Pellucor.px-wal"};
        if (extra)
            files << QString::fromLatin1(extra);
        files.sort();
        return files;
    }
};

TEST_F(RestoreTest, CopiesTheBackupInAndDeletesTheSafetyCopy) {
    std::vector<CopyStage> stages;
    const CopyProgress progress = [&](CopyStage stage, qint64, qint64) {
        // Logs each stage once each time it changes.
        if (stages.empty() || stages.back() != stage)
            stages.push_back(stage);
        return true;
    };
    BackupFile backup(monday);

    EXPECT_EQ(restoreDatabase(live, backup, kPassword, progress), RestoreResult::Restored);

    // A restore makes a safety copy, checks it, copies the backup in and checks the result. The
    // safety copy is then deleted, leaving only the live files.
    EXPECT_EQ(stages, (std::vector<CopyStage>{CopyStage::SafetyCopy, CopyStage::CheckingSafetyCopy,
                                              CopyStage::Restoring, CopyStage::CheckingRestored}));
    EXPECT_EQ(namesOpened(db), QStringList{"Ann"});
    EXPECT_EQ(bytesOf(monday), mondayBytes);
    EXPECT_EQ(filesIn(elsewhere.path()), QStringList{"Monday.PXB"});
    EXPECT_EQ(liveFiles(), liveFilesAnd());
}

TEST_F(RestoreTest, OwnDataSetsReadTheRestoredRows) {
    DataSet people("PeopleTable", live, "People");
    people.open();
    ASSERT_EQ(people.text("Name"), "Bob");
    BackupFile backup(monday);

    ASSERT_EQ(restoreDatabase(live, backup, kPassword, {}), RestoreResult::Restored);
    // A data set open on the live connection throughout the restore reads the restored rows once
    // refreshed.
    people.refresh();

    EXPECT_EQ(people.recordCount(), 1);
    EXPECT_EQ(people.text("Name"), "Ann");
}

TEST_F(RestoreTest, AReaderThatKeepsTheFileOpenSeesTheRestoredRows) {
    // As Beaconet reads: read-only, its own connection, open all along.
    Connection reader;
    // Read-only with a 200 ms busy timeout, opened before the restore and held open throughout.
    reader.setReadOnly(true);
    reader.setBusyTimeout(200);
    openConnection(reader, db);
    const qint64 version = reader.dataVersion();
    {
        DataSet people("PeopleCompanyDet", reader, "People");
        people.open();
        ASSERT_EQ(people.text("Name"), "Bob");
    }
    BackupFile backup(monday);

    ASSERT_EQ(restoreDatabase(live, backup, kPassword, {}), RestoreResult::Restored);

    // The data version the reader sees must change, so the restore wrote through the file the
    // reader keeps open.
    EXPECT_NE(reader.dataVersion(), version);
    // Called before a new data set is opened on the reader, which then reads Ann.
    reader.noticeOutsideChanges();
    DataSet people("PeopleCompanyDet", reader, "People");
    people.open();
    EXPECT_EQ(people.recordCount(), 1);
    EXPECT_EQ(people.text("Name"), "Ann");
}

// A backup made with another page size, in either journal mode, restores as well as one
// of the database's own size.
struct OtherPageSize {
    const char* name;
    const char* journal; // the backup's journal mode when it was made
};

class OtherPageSizeTest : public RestoreTest,
                          public ::testing::WithParamInterface<OtherPageSize> {};

// The backup is made with 8192-byte pages. After the restore the live database still uses
// 4096-byte pages and WAL mode, the backup is unchanged, and no converted copy remains.
TEST_P(OtherPageSizeTest, IsConvertedFirst) {
    const QString large = target("Large.PXB");
    createDatabase(large, kPassword);
    // SQLite changes the page size only outside WAL mode, and VACUUM applies it; Cid goes in
    // afterwards.
    execIn(large, "PRAGMA journal_mode=DELETE; PRAGMA page_size=8192; VACUUM; "
                  "INSERT INTO People (CompanyID, Name) VALUES (1, 'Cid')");
    execIn(large, (QByteArray("PRAGMA journal_mode=") + GetParam().journal).constData());
    const QByteArray largeBytes = bytesOf(large);
    ASSERT_EQ(filesIn(elsewhere.path()), (QStringList{"Large.PXB", "Monday.PXB"}));
    BackupFile backup(large);
    // The page size is read from the file before the check.
    ASSERT_EQ(backup.pageSize(), 8192);
    bool cancelled = false;
    ASSERT_EQ(backup.problem(kPassword, db.path(), {}, &cancelled), "");

    EXPECT_EQ(restoreDatabase(live, backup, kPassword, {}), RestoreResult::Restored);

    EXPECT_EQ(namesOpened(db), QStringList{"Cid"});
    EXPECT_EQ(db.scalar("PRAGMA page_size").toInt(), 4096);
    EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "wal");
    EXPECT_EQ(bytesOf(large), largeBytes);
    EXPECT_EQ(filesIn(elsewhere.path()), (QStringList{"Large.PXB", "Monday.PXB"}));
    EXPECT_EQ(liveFiles(), liveFilesAnd());
}

INSTANTIATE_TEST_SUITE_P(JournalModes, OtherPageSizeTest,
                         ::testing::Values(OtherPageSize{"Rollback", "DELETE"},
                                           OtherPageSize{"Wal", "WAL"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A crash during a restore leaves the part files of the safety copy or of a converted
// backup beside the database; the next restore removes those of ended programs only.
TEST_F(RestoreTest, RemovesWhatEarlierRestoresLeftBesideTheDatabase) {
    const qint64 ended = endedProcessId();
    const qint64 running = QCoreApplication::applicationPid();
    ASSERT_GT(ended, 0);
    // Leftovers of a safety copy and of a converted backup with the ended id are removed, with
    // their -journal, -wal and -shm. A running process's part, a backup's part, another database's
    // part and a name without id or token stay.
    const QString safetyPart = partFileName("Pellucor.px.BAK", ended, "AbC123");
    const QString convertedPart = partFileName("Pellucor.px", ended, "QwErTy");
    const std::vector<FolderFile> files = {
        {safetyPart, false},
        {safetyPart + "-journal", false},
        {convertedPart, false},
        {convertedPart + "-wal", false},
        {convertedPart + "-shm", false},
        {partFileName("Pellucor.px", running, "RuNn1n"), true},
        {partFileName("Monday.PXB", ended, "AbC123"), true}, // a backup's
        {partFileName("Other.px", ended, "AbC123"), true},
        {"Pellucor.px.part", true},
    };
    writeFiles(db.folder(), files);
    BackupFile backup(monday);

    EXPECT_EQ(restoreDatabase(live, backup, kPassword, {}), RestoreResult::Restored);

    EXPECT_EQ(namesOpened(db), QStringList{"Ann"});
    EXPECT_EQ(liveFiles(), staying(files, liveFilesAnd()));
}

// during sees each progress call and may arm the disk; before runs ahead of the restore.
struct RestoreFailure {
    const char* name;
    // Called at each progress call until it returns false, which cancels.
    std::function<bool(CopyStage, FaultyDisk&, const QString& database)> during;
    std::function<void(TestDatabase&, FakeFileSystem&)> before;
    RestoreResult expected;
    QStringList names;     // what the database holds after
    const char* extraFile; // beside the database after, besides its own files
};

class RestoreFailureTest : public RestoreTest,
                           public ::testing::WithParamInterface<RestoreFailure> {};

TEST_P(RestoreFailureTest, LeavesTheFilesAsTheySay) {
    const RestoreFailure& c = GetParam();
    if (c.before)
        c.before(db, *fakes.files);
    bool cancelled = false;
    const QString database = db.path();
    // Once during has returned false, every later call returns false without calling it again.
    const CopyProgress progress = [&](CopyStage stage, qint64, qint64) {
        if (cancelled || !c.during)
            return !cancelled;
        cancelled = !c.during(stage, disk, database);
        return !cancelled;
    };
    RestoreResult result;
    {
        // The backup file is released before the checks below open or list files.
        BackupFile backup(monday);
        result = restoreDatabase(live, backup, kPassword, progress, 0);
    }
    disk.setFault(FaultyDisk::Fault::None);
    disk.failReadsOfFilesOpened({});
    fakes.files->clearFailures();
    // ROLLBACK throws when no transaction is open; that error is ignored.
    try {
        db.exec("ROLLBACK"); // ends the other program's write, where a case began one
    } catch (const DataError&) {
    }

    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(namesOpened(db), c.names);
    EXPECT_EQ(bytesOf(monday), mondayBytes);
    EXPECT_EQ(filesIn(elsewhere.path()), QStringList{"Monday.PXB"});
    EXPECT_EQ(liveFiles(), liveFilesAnd(c.extraFile));
    // The stale safety copy keeps its bytes, so the restore did not write over a file it had not
    // made.
    if (c.expected == RestoreResult::NoSafetyCopy && c.extraFile) {
        EXPECT_EQ(bytesOf(db.path() + ".BAK"), "stale");
    }
}

// A path in the form FaultyDisk compares against the files being opened.
std::string encoded(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The live rows before any restore, expected whenever they are left in place or put back.
const QStringList kBob{"Bob"};

// Returns true for every stage but wanted, so the restore cancels the first time it reports
// wanted.
bool cancelAt(CopyStage wanted, CopyStage stage) {
    return stage != wanted;
}

// Cancels before the copy finishes, a full disk and a database held by a write transaction all
// leave Bob. A stale .BAK stops the safety copy and stays. A failed check after the copy puts Bob
// back. If the safety copy cannot be read either, Ann stays and the .BAK is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreFailureTest,
    ::testing::Values(
        RestoreFailure{"CancelDuringSafetyCopy",
                       [](CopyStage s, FaultyDisk&, const QString&) {
                           return cancelAt(CopyStage::SafetyCopy, s);
                       },
                       {},
                       RestoreResult::Cancelled,
                       kBob,
                       nullptr},
        RestoreFailure{"CancelWhileCheckingSafetyCopy",
                       [](CopyStage s, FaultyDisk&, const QString&) {
                           return cancelAt(CopyStage::CheckingSafetyCopy, s);
                       },
                       {},
                       RestoreResult::Cancelled,
                       kBob,
                       nullptr},
        RestoreFailure{"CancelDuringCopy",
                       [](CopyStage s, FaultyDisk&, const QString&) {
                           return cancelAt(CopyStage::Restoring, s);
                       },
                       {},
                       RestoreResult::Cancelled,
                       kBob,
                       nullptr},
        RestoreFailure{"DiskFullForSafetyCopy",
                       [](CopyStage s, FaultyDisk& disk, const QString&) {
                           // The disk fills once the safety copy starts, so the restore stops
                           // before anything is copied in.
                           if (s == CopyStage::SafetyCopy)
                               disk.setFault(FaultyDisk::Fault::Full);
                           return true;
                       },
                       {},
                       RestoreResult::NoSafetyCopy,
                       kBob,
                       nullptr},
        RestoreFailure{
            "StaleSafetyCopyThatStays",
            {},
            [](TestDatabase& db, FakeFileSystem&) { writeText(db.path() + ".BAK", "stale"); },
            RestoreResult::NoSafetyCopy,
            kBob,
            "Pellucor.px.BAK"},
        RestoreFailure{"DatabaseBusy",
                       {},
                       [](TestDatabase& db, FakeFileSystem&) { db.exec("BEGIN IMMEDIATE"); },
                       RestoreResult::NotCopied,
                       kBob,
                       nullptr},
        RestoreFailure{"DiskFullDuringCopy",
                       [](CopyStage s, FaultyDisk& disk, const QString&) {
                           if (s == CopyStage::Restoring)
                               disk.setFault(FaultyDisk::Fault::Full);
                           return true;
                       },
                       {},
                       RestoreResult::NotCopied,
                       kBob,
                       nullptr},
        RestoreFailure{
            "CheckAfterCopyFails",
            [](CopyStage s, FaultyDisk& disk, const QString& database) {
                // The database as a program opening it now reads it.
                if (s == CopyStage::Restoring)
                    disk.failReadsOfFilesOpened({encoded(database), encoded(database + "-wal")});
                return true;
            },
            {},
            RestoreResult::PutBack,
            kBob,
            nullptr},
        RestoreFailure{"PuttingBackFails",
                       [](CopyStage s, FaultyDisk& disk, const QString& database) {
                           // ...and the safety copy cannot be read back either.
                           if (s == CopyStage::Restoring)
                               disk.failReadsOfFilesOpened({encoded(database),
                                                            encoded(database + "-wal"),
                                                            encoded(database + ".BAK")});
                           return true;
                       },
                       {},
                       RestoreResult::NotPutBack,
                       {"Ann"},
                       "Pellucor.px.BAK"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace px
