// The Database menu of a started Pellucor: backup and restore as the user runs them.
#include "shell/DatabaseCommands.h"

#include "DamagedDatabase.h"
#include "EndedProcess.h"
#include "FaultyDisk.h"
#include "RecordingViewer.h"
#include "TestDatabase.h"
#include "data/MainDataModule.h"
#include "data/PartFile.h"
#include "platform/doubles/FakePlatform.h"
#include "shell/MainWindow.h"
#include "shell/PellucorStartup.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace px {
namespace {

using Shown = FakeMessageBoxes::Shown;
using Kind = FakeMessageBoxes::Kind;

// Information shown after a restore has succeeded; the program then ends.
const char* const kClosing = "Pellucor PRO 2005 will close now. Restored database will be loaded "
                             "the next time you run Pellucor PRO 2005.";
// The Yes/No question every restore asks once the chosen file has passed its checks.
const char* const kProceed = "This will overwrite the existing database. Proceed?";

// An unreadable or absent file reads as "<missing>", so a before/after comparison of a path that
// never existed, such as the empty backup path in the backup-only cancel cases, still compares
// equal.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Hidden files are included, so dot-files left behind are caught; sorting by name matches the
// sorted lists the tests build.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// ASSERT_TRUE here only returns from this helper; the calling test carries on, with the failure
// recorded.
void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A started program over a test database holding one person, Ann, with its main window shown and
// every platform service faked; the tests drive it through the menu actions.
class DatabaseCommandsTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    FaultyDisk disk{FaultyDisk::Fault::None}; // before the program connects
    TestDatabase db;
    RecordingViewer viewer;
    QTemporaryDir dir;
    std::unique_ptr<PellucorStartup> startup;
    MainWindow* menu = nullptr;

    void SetUp() override {
        // Ann goes in before start() so the program's data sets hold her when they open; company 1
        // is the fresh database's company.
        db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Ann')");
        // The program gets the base name "Pellucor" in the database folder; the files it keeps
        // there are the ones databaseFiles() lists.
        startup = std::make_unique<PellucorStartup>(db.folder() + "Pellucor", &viewer);
        ASSERT_TRUE(startup->start());
        menu = startup->mainWindow;
        menu->show();
        // The progress tests look for the dialog from a zero-interval timer, so it must show with
        // no delay; busy give-up 0 is what the locked-database test runs with.
        startup->databaseCommands->setProgressDelay(0);
        startup->databaseCommands->setBusyGiveUp(0);
    }
    // Ends the program while the fakes, the disk, the viewer it was given and the database still
    // exist.
    void TearDown() override { startup.reset(); }

    QString inDir(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString native(const QString& path) const { return QDir::toNativeSeparators(path); }

    // A backup named Monday, holding Ann; then the database holds Bob instead, as the
    // program's own data sets show.
    QString mondayThenBob(const QString& folder = {}) {
        // The name carries no extension; the program adds ".PXB", which is why the returned path
        // has it. No box may show, so the name must be new in its folder.
        const QString name = (folder.isEmpty() ? dir.path() : folder) + "/Monday";
        fakes.dialogs->saveResults = {name};
        menu->backupAction->trigger();
        EXPECT_TRUE(fakes.boxes->shown.empty());
        fakes.boxes->shown.clear();
        // The data is changed behind the program's back and the data set refreshed to show Bob, so
        // a restore of this backup should bring Ann back.
        db.exec("DELETE FROM People");
        db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Bob')");
        startup->dataModule->PeopleCompanyDet->refresh();
        EXPECT_EQ(shownNames(), QStringList{"Bob"});
        return name + ".PXB";
    }
    // Reads Name from each row of the data set the program shows, in its row order.
    QStringList shownNames() const {
        DataSet& people = *startup->dataModule->PeopleCompanyDet;
        QStringList names;
        for (int i = 0; i < people.recordCount(); ++i)
            names << people.valueAt(i, "Name").toString();
        return names;
    }
    // The database and the two files SQLite keeps beside it in WAL mode, plus an optional extra
    // name, sorted to match filesIn().
    QStringList databaseFiles(const char* extra = nullptr) const {
        QStringList files = {"Pellucor.px", "Pellucor.px-shm", "Pellucor.px-wal"};
        if (extra)
            files << QString::fromLatin1(extra);
        files.sort();
        return files;
    }
    // Enough rows that every stage of a copy reports more than once.
    void addBulk() {
        // One transaction for the 400 rows, each carrying 3000 characters (about 1.2 million in
        // all), so each copy stage lasts over several progress updates.
        db.exec("BEGIN");
        for (int i = 0; i < 400; ++i)
            db.exec("INSERT INTO Companies (Name, Comments) VALUES (?, ?)",
                    {QStringLiteral("Bulk %1").arg(i), QString(3000, QLatin1Char('x'))});
        db.exec("COMMIT");
    }
    // The open dialog returns path and the Proceed question gets proceed; false answers No.
    void restoreFrom(const QString& path, bool proceed = true) {
        fakes.dialogs->openResults = {path};
        fakes.boxes->answers = {proceed};
        menu->restoreAction->trigger();
    }
};

// A restore that ended in a crash leaves part files beside the database; the next start
// removes those of ended programs, and nothing else.
TEST(StartAfterACrash, RemovesWhatARestoreLeftBesideTheDatabase) {
    ScopedFakePlatform fakes;
    TestDatabase db;
    // Part files named with this process id count as left by a program that is no longer running.
    const qint64 ended = endedProcessId();
    ASSERT_GT(ended, 0);
    // Part names for the safety copy and for the database, both under the ended id; a "-journal"
    // file beside the safety part is also written.
    const QString safetyPart = partFileName("Pellucor.px.BAK", ended, "AbC123");
    const QString convertedPart = partFileName("Pellucor.px", ended, "QwErTy");
    // The same pattern under this running process's id must be left alone.
    const QString runningPart =
        partFileName("Pellucor.px", QCoreApplication::applicationPid(), "RuNn1n");
    for (const QString& name : {safetyPart, safetyPart + "-journal", convertedPart, runningPart,
                                QStringLiteral("Pellucor.px.part")})
        writeText(db.folder() + name, "half a copy");
    RecordingViewer viewer;
    PellucorStartup startup(db.folder() + "Pellucor", &viewer);

    ASSERT_TRUE(startup.start());

    // Only the database files, the running process's part and "Pellucor.px.part", which has no
    // process id in its name, remain; the ended process's three files are gone and no box shows.
    QStringList expected = {"Pellucor.px", "Pellucor.px-shm", "Pellucor.px-wal", "Pellucor.px.part",
                            runningPart};
    expected.sort();
    EXPECT_EQ(filesIn(db.folder()), expected);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

// ---------------------------------------------------------------- backup

TEST_F(DatabaseCommandsTest, BackupToANewNameWritesItAndSaysNothing) {
    // No extension is typed; the file appears as "Monday.PXB".
    fakes.dialogs->saveResults = {inDir("Monday")};

    menu->backupAction->trigger();

    EXPECT_TRUE(fakes.boxes->shown.empty());
    // One save dialog, with its caption, filter and default name.
    EXPECT_EQ(fakes.dialogs->saveRequests,
              (std::vector<FakeFileDialogs::Request>{
                  {"Save As", "Pellucor Backup (*.pxb *.PXB)", "Pellucor"}}));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"Monday.PXB"});
    // The backup is a SQLite file: it begins with that format's header.
    EXPECT_TRUE(bytesOf(inDir("Monday.PXB")).startsWith("SQLite format 3"));
}

TEST_F(DatabaseCommandsTest, AnExistingBackupNameGetsAnotherExtension) {
    // The chosen name already exists with its extension, so the program appends another ".PXB"
    // instead of asking, and the old file keeps its bytes.
    writeText(inDir("old.PXB"), "an old backup");
    fakes.dialogs->saveResults = {inDir("old.PXB")};

    menu->backupAction->trigger();

    EXPECT_TRUE(fakes.boxes->shown.empty());
    EXPECT_EQ(filesIn(dir.path()), QStringList({"old.PXB", "old.PXB.PXB"}));
    EXPECT_EQ(bytesOf(inDir("old.PXB")), "an old backup");
}

struct ReplaceAnswer {
    const char* name;
    bool yes;
    QStringList restored; // what a restore of Monday.PXB then brings back
};

class ReplaceQuestionTest : public DatabaseCommandsTest,
                            public ::testing::WithParamInterface<ReplaceAnswer> {};

TEST_P(ReplaceQuestionTest, NamesTheFileAndGoesOnOnlyOnYes) {
    // The backup holds Ann while the database holds Bob.
    const QString monday = mondayThenBob();
    const QByteArray old = bytesOf(monday);
    // The same name again now meets the existing Monday.PXB, so the program asks whether to
    // replace it.
    fakes.dialogs->saveResults = {inDir("Monday")};
    fakes.boxes->answers = {GetParam().yes};

    menu->backupAction->trigger();

    // The question names the file with native separators and the extension added.
    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::YesNo, "The file " + native(inDir("Monday")) +
                                                    ".PXB already exists. Do you want to replace "
                                                    "the existing file?"}}));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"Monday.PXB"});
    // Yes rewrites the file with the current data, so its bytes change; No leaves it byte for
    // byte.
    EXPECT_EQ(bytesOf(monday) == old, !GetParam().yes);
    fakes.boxes->shown.clear();
    // Restoring shows what the file now holds: Bob after Yes, Ann after No.
    restoreFrom(monday);
    EXPECT_EQ(shownNames(), GetParam().restored);
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceQuestionTest,
                         ::testing::Values(ReplaceAnswer{"Yes", true, {"Bob"}},
                                           ReplaceAnswer{"No", false, {"Ann"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// existing decides whether an old Monday.PXB is written first; fails is the fake file system
// operation made to fail; message is the error expected last.
struct BackupFailure {
    const char* name;
    bool existing;
    FakeFileSystem::Op fails;
    const char* message;
};

class BackupFailureTest : public DatabaseCommandsTest,
                          public ::testing::WithParamInterface<BackupFailure> {};

TEST_P(BackupFailureTest, SaysSoAndLeavesTheOldBackup) {
    const BackupFailure& c = GetParam();
    if (c.existing)
        writeText(inDir("Monday.PXB"), "the old backup");
    fakes.files->failOn(c.fails);
    fakes.dialogs->saveResults = {inDir("Monday")};
    // The answer true says Yes to the replace question, which comes only when the old file exists.
    fakes.boxes->answers = {true};

    menu->backupAction->trigger();

    ASSERT_FALSE(fakes.boxes->shown.empty());
    // Only the last box is checked, since the replace question may come before the error.
    EXPECT_EQ(fakes.boxes->shown.back(), (Shown{Kind::Error, c.message}));
    EXPECT_EQ(filesIn(dir.path()), c.existing ? QStringList{"Monday.PXB"} : QStringList{});
    if (c.existing) {
        EXPECT_EQ(bytesOf(inDir("Monday.PXB")), "the old backup");
    }
    // A failed backup leaves nothing new beside the database either.
    EXPECT_EQ(filesIn(db.folder()), databaseFiles());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupFailureTest,
    ::testing::Values(BackupFailure{"RenameFails", false, FakeFileSystem::Op::Rename,
                                    "Unable to create backup file."},
                      BackupFailure{"ReplaceFails", true, FakeFileSystem::Op::Replace,
                                    "Unable to replace backup file."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseCommandsTest, ADiskFullMakesNoBackup) {
    fakes.dialogs->saveResults = {inDir("Monday")};
    // The disk reports full only while the command runs; the fault is cleared before the checks
    // read any files.
    disk.setFault(FaultyDisk::Fault::Full);

    menu->backupAction->trigger();

    disk.setFault(FaultyDisk::Fault::None);
    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::Error, "Unable to create backup file."}}));
    EXPECT_EQ(filesIn(dir.path()), QStringList{});
}

TEST_F(DatabaseCommandsTest, WithAnotherProviderBothCommandsOnlySaySo) {
    // The connection is closed and its provider swapped in the connection string, so both commands
    // see a non-desktop provider.
    Connection& connection = startup->dataModule->MainADOConnection;
    const QString jet = connection.connectionString();
    connection.close();
    connection.setConnectionString(QString(jet).replace("Microsoft.Jet.OLEDB.4.0", "SQLOLEDB.1"));

    menu->backupAction->trigger();
    menu->restoreAction->trigger();

    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{
                  {Kind::Information, "This feature is available for the desktop version only. "
                                      "To backup your database, please contact your database "
                                      "administrator."},
                  {Kind::Information, "This feature is available for the desktop version only. "
                                      "To restore your database, please contact your database "
                                      "administrator."}}));
    // Neither command got as far as a file dialog.
    EXPECT_TRUE(fakes.dialogs->saveRequests.empty());
    EXPECT_TRUE(fakes.dialogs->openRequests.empty());
}

// ---------------------------------------------------------------- restore

TEST_F(DatabaseCommandsTest, RestoreBringsTheBackupBackAndEndsTheProgram) {
    const QString monday = mondayThenBob();
    const QByteArray backup = bytesOf(monday);

    restoreFrom(monday);

    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::YesNo, kProceed}, {Kind::Information, kClosing}}));
    // Unlike Save, the open dialog has an empty default name.
    EXPECT_EQ(fakes.dialogs->openRequests, (std::vector<FakeFileDialogs::Request>{
                                               {"Open", "Pellucor Backup (*.pxb *.PXB)", ""}}));
    // A restore ends the program, which hides the main window.
    EXPECT_FALSE(menu->isVisible()) << "the program did not end";
    // The data set and the database both hold Ann again, the backup is unchanged, and no safety
    // copy or part file is left behind.
    EXPECT_EQ(shownNames(), QStringList{"Ann"});
    EXPECT_EQ(db.scalar("SELECT group_concat(Name) FROM People"), "Ann");
    EXPECT_EQ(bytesOf(monday), backup);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"Monday.PXB"});
    EXPECT_EQ(filesIn(db.folder()), databaseFiles());
}

TEST_F(DatabaseCommandsTest, ABackupInTheProgramFolderRestoresToo) {
    // db.folder() ends with a separator, which chopped(1) removes, so the backup lands beside the
    // database; afterwards Monday.PXB is the only extra file there.
    const QString monday = mondayThenBob(db.folder().chopped(1));

    restoreFrom(monday);

    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::YesNo, kProceed}, {Kind::Information, kClosing}}));
    EXPECT_EQ(shownNames(), QStringList{"Ann"});
    EXPECT_EQ(filesIn(db.folder()), databaseFiles("Monday.PXB"));
}

TEST_F(DatabaseCommandsTest, AStaleSafetyCopyGoesBeforeAnythingIsAsked) {
    // The stale safety copy is removed when the command starts, even though the open dialog is
    // then cancelled and nothing is asked.
    writeText(db.path() + ".BAK", "stale");
    fakes.dialogs->openResults = {std::nullopt};

    menu->restoreAction->trigger();

    EXPECT_EQ(filesIn(db.folder()), databaseFiles());
    EXPECT_TRUE(fakes.boxes->shown.empty());
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(DatabaseCommandsTest, NoToTheQuestionChangesNothing) {
    const QString monday = mondayThenBob();

    // Answering No keeps Bob and the program running.
    restoreFrom(monday, false);

    EXPECT_EQ(fakes.boxes->shown, (std::vector<Shown>{{Kind::YesNo, kProceed}}));
    EXPECT_EQ(shownNames(), QStringList{"Bob"});
    EXPECT_TRUE(menu->isVisible());
}

// choose makes or names the file to pick; reason is quoted into the expected error.
struct Unusable {
    const char* name;
    // Makes the file to choose in `dir` or names one; returns its path.
    std::function<QString(const QTemporaryDir& dir, const QString& database)> choose;
    const char* reason;
};

class UnusableBackupTest : public DatabaseCommandsTest,
                           public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableBackupTest, IsRefusedBeforeTheQuestion) {
    // The chosen file's bytes and its folder's listing are taken first, to show the refusal
    // touched neither.
    const QString chosen = GetParam().choose(dir, db.path());
    const QByteArray before = bytesOf(chosen);
    const QStringList folder = filesIn(QFileInfo(chosen).absolutePath());

    restoreFrom(chosen);

    // Only the error box shows; the Proceed question never comes.
    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::Error, "'" + native(chosen) +
                                                    "' is not a usable Pellucor backup: " +
                                                    GetParam().reason + "."}}));
    EXPECT_EQ(bytesOf(chosen), before);
    EXPECT_EQ(filesIn(QFileInfo(chosen).absolutePath()), folder);
    EXPECT_EQ(shownNames(), QStringList{"Ann"});
    EXPECT_TRUE(menu->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableBackupTest,
    ::testing::Values(Unusable{"NotADatabase",
                               [](const QTemporaryDir& dir, const QString&) {
                                   // 300 repeats of "notes\n", 1800 bytes of plain text.
                                   writeText(dir.filePath("notes.PXB"),
                                             QByteArray("notes\n").repeated(300));
                                   return dir.filePath("notes.PXB");
                               },
                               "it is not a database file"},
                      Unusable{
                          "TheDatabaseInUse",
                          [](const QTemporaryDir&, const QString& database) { return database; },
                          "it is the database in use"}),
    [](const auto& info) { return std::string(info.param.name); });

// The engine reports a damaged page over several lines; the box says it in one.
TEST_F(DatabaseCommandsTest, ADamagedBackupIsRefusedInOneLine) {
    const QString chosen = inDir("Monday.PXB");
    // The returned page number is the damaged page, which the expected message quotes.
    const int page = writeDamagedDatabase(chosen, TestDatabase::kPassword);
    ASSERT_GT(page, 1);

    restoreFrom(chosen);

    // The engine's report is kept in the message, with its page number, on a single line.
    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{
                  {Kind::Error, QStringLiteral("'%1' is not a usable Pellucor backup: it is "
                                               "damaged (the engine found: Page %2: "
                                               "btreeInitPage() returns error code 11).")
                                    .arg(native(chosen))
                                    .arg(page)}}));
    EXPECT_EQ(shownNames(), QStringList{"Ann"});
}

TEST_F(DatabaseCommandsTest, WhileAnotherProgramWritesTheRestoreGivesUp) {
    const QString monday = mondayThenBob();
    // The test's own connection holds a write transaction while the restore runs, after the Yes.
    db.exec("BEGIN IMMEDIATE");

    restoreFrom(monday);

    // Rolled back before the checks, so reading the data and teardown are not blocked.
    db.exec("ROLLBACK");
    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::YesNo, kProceed},
                                  {Kind::Error, "Unable to restore database."}}));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(shownNames(), QStringList{"Bob"});
    EXPECT_EQ(filesIn(db.folder()), databaseFiles());
}

TEST_F(DatabaseCommandsTest, ASafetyCopyThatCannotBeMadeStopsTheRestore) {
    const QString monday = mondayThenBob();
    writeText(db.path() + ".BAK", "stale");
    // The stale safety copy cannot be removed, so no new one can be made: the restore stops with
    // its error, the stale file keeps its bytes, and Bob stays.
    fakes.files->failOn(FakeFileSystem::Op::Remove, db.path() + ".BAK");

    restoreFrom(monday);

    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::YesNo, kProceed},
                                  {Kind::Error, "Unable to overwrite existing database."}}));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(shownNames(), QStringList{"Bob"});
    EXPECT_EQ(bytesOf(db.path() + ".BAK"), "stale");
}

struct FailedCheck {
    const char* name;
    // When true, the safety copy also becomes unreadable, so it cannot be put back and stays
    // beside the database.
    bool safetyCopyUnreadable;
    const char* closing;
};

class FailedCheckTest : public DatabaseCommandsTest,
                        public ::testing::WithParamInterface<FailedCheck> {};

TEST_P(FailedCheckTest, PutsTheDatabaseBackAndEndsTheProgram) {
    // Bulk rows make the restore stage last long enough for the timer to see its label.
    addBulk();
    const QString monday = mondayThenBob();
    // Paths go to the disk fake in the file system's encoded byte form.
    std::vector<std::string> unreadable = {QFile::encodeName(db.path()).toStdString(),
                                           QFile::encodeName(db.path() + "-wal").toStdString()};
    if (GetParam().safetyCopyUnreadable)
        unreadable.push_back(QFile::encodeName(db.path() + ".BAK").toStdString());
    // From the moment the copy goes in, a reader opening the file cannot read it.
    QTimer watch;
    // The timer fires while the progress dialog runs; once the restore stage shows, files opened
    // from then on fail to read, so the check after the copy fails.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* progress = menu->findChild<QProgressDialog*>("CopyProgress");
        if (progress && progress->labelText() == "Restoring the database...") {
            disk.failReadsOfFilesOpened(unreadable);
            watch.stop();
        }
    });
    watch.start(0);

    restoreFrom(monday);

    // Reads are made to work again before the checks look at files.
    disk.failReadsOfFilesOpened({});
    // The placeholder becomes the native path of the safety copy.
    const QString closing = QString::fromLatin1(GetParam().closing)
                                .replace("<safety copy>", native(db.path() + ".BAK"));
    // Yes, then the error, then the closing note; the program ends in both cases, and the safety
    // copy is left only when it could not be read back.
    EXPECT_EQ(fakes.boxes->shown, (std::vector<Shown>{{Kind::YesNo, kProceed},
                                                      {Kind::Error, "Unable to restore database."},
                                                      {Kind::Information, closing}}));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(filesIn(db.folder()),
              databaseFiles(GetParam().safetyCopyUnreadable ? "Pellucor.px.BAK" : nullptr));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedCheckTest,
    ::testing::Values(
        FailedCheck{"PutBack", false, "Pellucor PRO 2005 will close now to avoid any data loss."},
        FailedCheck{"SafetyCopyKept", true,
                    "Pellucor PRO 2005 will close now to avoid any data loss. The database as it "
                    "was before the restore is kept in '<safety copy>'."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the progress window

struct CancelAt {
    const char* name;
    // restore picks the restore command over a backup; label is the stage text at which Cancel is
    // clicked.
    bool restore;
    const char* label;
};

class ProgressCancelTest : public DatabaseCommandsTest,
                           public ::testing::WithParamInterface<CancelAt> {};

TEST_P(ProgressCancelTest, CancelStopsWithNothingChanged) {
    addBulk();
    // Backup-only cases leave this empty, so bytesOf gives "<missing>" both before and after.
    const QString monday = GetParam().restore ? mondayThenBob() : QString();
    const QByteArray backup = bytesOf(monday);
    QString seen;
    QTimer watch;
    // Records the title of any visible progress dialog, then clicks its push button once the
    // wanted stage label shows; the ASSERT only returns from this handler.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* progress = menu->findChild<QProgressDialog*>("CopyProgress");
        if (!progress || !progress->isVisible())
            return;
        seen = progress->windowTitle();
        if (progress->labelText() != GetParam().label)
            return;
        QPushButton* cancel = progress->findChild<QPushButton*>();
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), "Cancel");
        QTest::mouseClick(cancel, Qt::LeftButton);
        watch.stop();
    });
    watch.start(0);

    if (GetParam().restore) {
        restoreFrom(monday);
    } else {
        fakes.dialogs->saveResults = {inDir("Tuesday")};
        menu->backupAction->trigger();
    }

    // Only the click stops the timer, so a still-active timer means the stage label was never
    // seen.
    EXPECT_FALSE(watch.isActive()) << "Cancel was not clicked";
    EXPECT_EQ(seen, "Pellucor PRO 2005");
    const std::vector<Shown> asked = {{Kind::YesNo, kProceed}};
    EXPECT_EQ(fakes.boxes->shown, GetParam().restore ? asked : std::vector<Shown>{});
    EXPECT_TRUE(menu->isVisible());
    // A cancelled run leaves no part or safety file beside the database, no backup in the target
    // folder, and Bob still in the data.
    EXPECT_EQ(filesIn(db.folder()), databaseFiles());
    EXPECT_EQ(filesIn(dir.path()), GetParam().restore ? QStringList{"Monday.PXB"} : QStringList{});
    EXPECT_EQ(bytesOf(monday), backup);
    if (GetParam().restore) {
        EXPECT_EQ(shownNames(), QStringList{"Bob"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, ProgressCancelTest,
    ::testing::Values(CancelAt{"BackupWriting", false, "Writing the backup..."},
                      CancelAt{"BackupChecking", false, "Checking the backup..."},
                      CancelAt{"SafetyCopy", true, "Making a safety copy of the database..."},
                      CancelAt{"Restoring", true, "Restoring the database..."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace px
