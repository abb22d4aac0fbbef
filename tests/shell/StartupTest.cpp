/*
 * Checks how the program starts: the splash window's display checks, the order in which windows
 * and the data module are made, the connection and data sets opened over a test database beside
 * the executable, and the message loop. It also checks the single error box and exit code 1 for
 * each way the database can fail to open. The fake platform records message boxes and sets screen
 * and settings values, so the checks read what would have been shown. Some failure cases also
 * require the database file or its folder to be left as they were.
 */
#include "FaultyDisk.h"
#include "FileAccess.h"
#include "TestDatabase.h"
#include "advice/PersonalityWindow.h"
#include "analysis/ContactFiltersWindow.h"
#include "data/MainDataModule.h"
#include "planner/DatePickerWindow.h"
#include "platform/doubles/FakePlatform.h"
#include "shell/DatabaseHelpWindow.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/PellucorStartup.h"
#include "shell/SplashWindow.h"
#include "workspace/TaxWindow.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace px {
namespace {

using Kind = FakeMessageBoxes::Kind;

const QString kFontMessage =
    "Display font size is NOT set to small fonts (96 dpi). To run correctly, display font size "
    "must be set to small fonts (96 dpi). Pellucor PRO 2005 will close now.";
const QString kScreenMessage =
    "Screen area is less than 800*600. To run correctly, screen area must be set to 800*600 or "
    "higher. Pellucor PRO 2005 will close now.";

TEST(DisplayChecks, ShowTheirMessagesInOrder) {
    struct Case {
        int dpi, height;
        QStringList messages;
    };
    // Each row sets dots per inch and screen height in pixels: 72 and 120 both fail the font
    // check, 590 passes the screen check where 589 fails it, and the row failing both expects the
    // font message first.
    const Case cases[] = {
        {96, 768, {}},
        {96, 590, {}},
        {96, 589, {kScreenMessage}},
        {120, 768, {kFontMessage}},
        {120, 480, {kFontMessage, kScreenMessage}},
        {72, 1024, {kFontMessage}},
    };
    for (const Case& c : cases) {
        // A fresh fake platform for each row keeps recorded boxes from piling up across rows.
        ScopedFakePlatform fakes;
        fakes.screenFake->dpi = c.dpi;
        fakes.screenFake->pixelHeight = c.height;
        SplashWindow splash;
        splash.runDisplayChecks();
        std::vector<FakeMessageBoxes::Shown> expected;
        for (const QString& m : c.messages)
            expected.push_back({Kind::Information, m});
        EXPECT_EQ(fakes.boxes->shown, expected) << c.dpi << " dpi, " << c.height << " px";
        // In these rows, a shown message requests termination and no message leaves it
        // unrequested.
        EXPECT_EQ(splash.terminateRequested(), !c.messages.isEmpty());
    }
}

class StartupTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    QString executable() const { return db.folder() + "Pellucor"; }
};

TEST_F(StartupTest, CreatesEverythingInOrderConnectsAndOpensTheDataSets) {
    PellucorStartup startup(executable());
    ASSERT_TRUE(startup.start());
    EXPECT_TRUE(fakes.boxes->shown.empty());
    // Lists the class names of the created parts in creation order, so a reordering of the
    // start-up steps fails here.
    EXPECT_EQ(
        startup.creationOrder(),
        QStringList({"TSplashForm", "TForm1", "TMainDataModule", "TRemindersForm", "TDataEntryForm",
                     "TFollowUpForm", "TFilters", "THelpForm", "TAboutForm", "TCalendarForm",
                     "TAccountReportForm", "TTaxForm", "TDBHelpForm", "TRetail", "TPickDateForm"}));
    // The executable sits in the test database's folder, and the connection string must match that
    // database's own.
    EXPECT_EQ(startup.connectionString(), db.connectionString());
    EXPECT_TRUE(startup.dataModule->MainADOConnection.connected());
    for (DataSet* ds : startup.dataModule->dataSets())
        EXPECT_TRUE(ds->active()) << ds->objectName().toStdString();
    EXPECT_EQ(startup.mainWindow->windowTitle(), "Pellucor PRO 2005");
    EXPECT_EQ(QApplication::applicationDisplayName(), "Pellucor PRO 2005");
    EXPECT_FALSE(startup.terminateRequested());
}

TEST_F(StartupTest, RunsTheMessageLoopWithTheMainWindowMaximised) {
    PellucorStartup startup(executable());
    ASSERT_TRUE(startup.start());
    bool maximised = false;
    // A zero-delay timer fires once the loop runs, so it sees the window as exec left it, and
    // quitting lets exec return.
    QTimer::singleShot(0, [&] {
        maximised = startup.mainWindow->isVisible() && startup.mainWindow->isMaximized();
        QApplication::quit();
    });
    EXPECT_EQ(startup.exec(), 0);
    EXPECT_TRUE(maximised);
}

TEST_F(StartupTest, AFailedDisplayCheckStillCompletesTheStartThenEnds) {
    fakes.screenFake->dpi = 120;
    PellucorStartup startup(executable());
    ASSERT_TRUE(startup.start());
    EXPECT_TRUE(startup.terminateRequested());
    EXPECT_TRUE(startup.dataModule->MainADOConnection.connected());
    // With termination requested, exec returns 0 and the main window is never shown.
    EXPECT_EQ(startup.exec(), 0);
    EXPECT_FALSE(startup.mainWindow->isVisible());
}

TEST_F(StartupTest, FailuresShowTheEngineTextAndEndWithExitCodeOne) {
    // What a case sets up that must last while the program starts.
    using Keep = std::vector<std::shared_ptr<void>>;
    struct Case {
        const char* what;
        std::function<QString(TestDatabase&, Keep&)> arrange; // returns the expected text
        bool fileUnchanged = false;
        bool folderUnchanged = false; // no side file left behind either
    };
    const Case cases[] = {
        {"file missing",
         [](TestDatabase& d, Keep&) {
             QFile::remove(d.path());
             return "Could not open the database file '" + d.path() +
                    "': unable to open database file";
         }},
        {"wrong password",
         [this](TestDatabase&, Keep&) {
             // A wrong password must fail the start before anything is written, so both the file
             // and its folder must stay as they were.
             fakes.settingsFake->password = "guess";
             return QString("Not a valid password.");
         },
         true, true},
        {"another program's file",
         [](TestDatabase& d, Keep&) {
             sqlite3* other = nullptr;
             sqlite3_open_v2(QFile::encodeName(d.path()).constData(), &other, SQLITE_OPEN_READWRITE,
                             nullptr);
             // Dropping the marker table through a separate SQLite handle leaves a readable
             // database that lacks the program's marker table.
             sqlite3_exec(other, "DROP TABLE PxMeta", nullptr, nullptr, nullptr);
             sqlite3_close(other);
             return "'" + d.path() + "' is not a Pellucor database: no such table: PxMeta";
         },
         false, true},
        {"table missing",
         [](TestDatabase& d, Keep&) {
             d.exec("DROP TABLE FollowUpMethod");
             return QString("FollowMethod: no such table: FollowUpMethod");
         }},
        {"read-only file",
         [](TestDatabase& d, Keep& keep) {
             keep.push_back(std::make_shared<ReadOnlyPath>(d.path()));
             keep.push_back(std::make_shared<EnforcedFilePermissions>());
             return "The database file '" + d.path() +
                    "' cannot be written: the file is read-only.";
         },
         true},
        {"read-only folder",
         [](TestDatabase& d, Keep& keep) {
             const QString folder = QFileInfo(d.path()).absolutePath();
             keep.push_back(std::make_shared<ReadOnlyPath>(folder));
             keep.push_back(std::make_shared<EnforcedFilePermissions>());
             return "The database file '" + d.path() + "' cannot be written: its folder '" +
                    folder + "' is read-only.";
         },
         true},
        {"disk full",
         [](TestDatabase& d, Keep& keep) {
             keep.push_back(std::make_shared<FaultyDisk>(FaultyDisk::Fault::Full));
             return "Could not open the database file '" + d.path() + "': disk I/O error";
         },
         true},
    };
    for (const Case& c : cases) {
        TestDatabase local;
        fakes.boxes->shown.clear();
        // Reset for every case because the wrong-password case changes it.
        fakes.settingsFake->password = TestDatabase::kPassword;
        // The bytes are read before arrange and the folder listing after it, so a case that alters
        // the file in arrange can still require that the folder gains no side file.
        const QByteArray before = local.bytes();
        Keep keep;
        const QString expected = c.arrange(local, keep);
        // Taken after arrange, so the missing-file case expects the failed start not to create the
        // file.
        const bool existed = QFile::exists(local.path());
        const QStringList filesBefore =
            QDir(local.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // Should the start wrongly succeed, the message loop ends at once instead of
        // waiting for a user. The timer repeats, as events handled during the start
        // already run it once; it dies with the case, so it never reaches another.
        QTimer endTheLoop;
        QObject::connect(&endTheLoop, &QTimer::timeout, qApp, &QApplication::quit);
        endTheLoop.start(0);
        // runPellucor runs a whole start from the executable path and returns the exit code, which
        // must be 1 in every case.
        EXPECT_EQ(runPellucor(local.folder() + "Pellucor"), 1) << c.what;
        // The guards are released before the file is read back, so restored permissions and a
        // working disk let the checks below read it.
        keep.clear();
        if (c.fileUnchanged) {
            EXPECT_TRUE(local.bytes() == before) << c.what;
        }
        if (c.folderUnchanged) {
            EXPECT_EQ(QDir(local.folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                      filesBefore)
                << c.what;
        }
        // Each case expects exactly one error box whose text is the one arrange returned.
        EXPECT_EQ(fakes.boxes->shown,
                  std::vector<FakeMessageBoxes::Shown>({{Kind::Error, expected}}))
            << c.what;
        EXPECT_EQ(QFile::exists(local.path()), existed) << c.what;
    }
}

TEST_F(StartupTest, TheDatabaseIsFoundBesideTheExecutableInAFolderWithSpaces) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/Sales Tools/";
    QDir().mkpath(folder);
    // The database is copied beside an executable in a folder whose name holds a space.
    ASSERT_TRUE(QFile::copy(db.path(), folder + "Pellucor.px"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(db.folder()); // a Pellucor.px in the working directory is not used
    QFile::remove(db.path());
    PellucorStartup startup(folder + "Pellucor");
    // EXPECT rather than ASSERT, so the working directory is restored even when the start fails.
    EXPECT_TRUE(startup.start());
    QDir::setCurrent(before);
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(StartupTest, CaptionsAreTheirOwnTextsWithNothingAppended) {
    PellucorStartup startup(executable());
    ASSERT_TRUE(startup.start());
    const struct {
        QWidget* window;
        const char* caption;
    } windows[] = {
        {startup.mainWindow, "Pellucor PRO 2005"},
        {startup.workspace, "Files"},
        {startup.taxWindow, "Tax Information"},
        {startup.filtersWindow, "Filters"},
        {startup.personalityWindow, "Personality Identification"},
        {startup.datePicker, "Pick Date"},
        {startup.helpWindow, "Pellucor PRO 2005 Help"},
        {startup.databaseHelpWindow, "Database Usage"},
    };
    for (const auto& w : windows)
        EXPECT_EQ(w.window->windowTitle(), w.caption) << w.caption;
    // The program's title is its name, for the task bar and the desktop entry.
    EXPECT_EQ(QGuiApplication::applicationName(), "Pellucor PRO 2005");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "pellucor");
    // A window system appends the application's display name to every caption that does
    // not already end with it ("Files - Pellucor PRO 2005"), but only when a display name
    // was set; unset, it follows the application name.
    const QString name = QGuiApplication::applicationName();
    // Changing the application name changes the display name too, which shows no display name was
    // set; the name is put back for the tests that follow.
    QGuiApplication::setApplicationName("another name");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "another name");
    QGuiApplication::setApplicationName(name);
}

} // namespace
} // namespace px
