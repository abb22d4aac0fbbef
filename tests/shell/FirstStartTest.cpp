/*
 * Tests the first start: quoting a program path for a desktop entry's Exec key, the offer to
 * create a missing database, and PellucorStartup running that offer. A FileTree builds a temporary
 * folder tree, and tree.root maps relative paths into it. The fake message boxes take their
 * replies in order from `answers` and record each box they show in `shown`. A yes must leave a
 * database that opens with the test password, in a folder only its owner can use, plus a login
 * entry in the config folder. A no must leave the home folder untouched.
 */
#include "shell/FirstStart.h"

#include "FileTree.h"
#include "QtPrinters.h"
#include "ScopedEnv.h"
#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/ConnectionString.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"
#include "shell/PellucorStartup.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace px {
namespace {

using Kind = FakeMessageBoxes::Kind;

// Reads the whole file as UTF-8. A file that cannot be opened reads as empty, so the comparison
// that uses it fails.
QString readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Builds the exact login entry, byte for byte, including the trailing newline. The caller passes
// the Exec value already quoted.
QString autostartEntry(const QString& exec) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Beaconet\n"
           "Comment=Pops up the day's reminders and the alerts of calendar events\n"
           "Exec=" +
           exec +
           "\n"
           "NoDisplay=true\n"
           "X-GNOME-Autostart-enabled=true\n";
}

// Each expected value has two levels of escaping. The path is wrapped in double quotes, and ", $,
// backtick and backslash each get a backslash. Every backslash in that result is then doubled, and
// % is doubled. So a quote becomes the three characters \\" and one backslash becomes four.
TEST(FirstStart, ExecValuesQuoteWhatTheDesktopWouldReadOtherwise) {
    const struct {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/usr/bin/beaconet", R"("/usr/bin/beaconet")"},
        {"/opt/My Sales/beaconet", R"("/opt/My Sales/beaconet")"},
        {R"(/opt/a"b/beaconet)", R"("/opt/a\\"b/beaconet")"},
        {"/opt/$HOME/`x`/beaconet", R"("/opt/\\$HOME/\\`x\\`/beaconet")"},
        {"/opt/100%/beaconet", R"("/opt/100%%/beaconet")"},
        {R"(/opt/back\slash/beaconet)", R"("/opt/back\\\\slash/beaconet")"},
    };
    // Streaming the path names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(execQuoted(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec)) << c.path;
}

// With one "no" queued, the offer returns false after asking exactly once, quoting the database
// path.
TEST(FirstStart, NoCreatesNothing) {
    ScopedFakePlatform fakes;
    FileTree tree({"usr/bin/beaconet"});
    const QString database = tree.root("home/data/pellucor/Pellucor.px");
    fakes.boxes->answers = {false};
    EXPECT_FALSE(offerNewDatabase(database, TestDatabase::kPassword, tree.root("usr/bin/beaconet"),
                                  tree.root("home/config")));
    EXPECT_EQ(fakes.boxes->shown, (std::vector<FakeMessageBoxes::Shown>{
                                      {Kind::YesNo, "No database was found at " + database +
                                                        ". Create an empty one there?"}}));
    // Checking that "home" is absent covers both the data folder and the config folder, which both
    // lie under it.
    EXPECT_FALSE(QFileInfo::exists(tree.root("home")));
}

TEST(FirstStart, YesCreatesAPrivateDatabaseAndBeaconetsLoginEntry) {
    ScopedFakePlatform fakes;
    // Only the bin folder exists. The program file is created below so that it can be given
    // owner-only execute permission.
    FileTree tree({"usr/bin/"});
    const QString beaconet = tree.root("usr/bin/beaconet");
    QFile program(beaconet);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString database = tree.root("home/data/pellucor/Pellucor.px");
    fakes.boxes->answers = {true};

    // The second program's path and the config folder are passed in directly, so the login entry
    // is written from these values rather than from the environment.
    EXPECT_TRUE(
        offerNewDatabase(database, TestDatabase::kPassword, beaconet, tree.root("home/config")));

    // Opening through a fresh Connection, with the folder and the test password, proves the
    // database was created with that password.
    Connection connection;
    connection.setConnectionString(
        buildConnectionString(tree.root("home/data/pellucor/"), TestDatabase::kPassword));
    EXPECT_NO_THROW(connection.open());
    // Qt's permission flags use 0x7000 for owner, 0x0700 for the current user, 0x0070 for group
    // and 0x0007 for others. Masking with 0x7077 drops the user bits, which mirror the owner's, so
    // the folder must be rwx for the owner and nothing for anyone else.
    EXPECT_EQ(QFileInfo(tree.root("home/data/pellucor")).permissions() & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The path holds no special characters, so its Exec value is just the path in double quotes.
    EXPECT_EQ(readAll(tree.root("home/config/autostart/beaconet.desktop")),
              autostartEntry('"' + beaconet + '"'));
}

// The installed programs: /usr/bin beside /usr/share/pellucor, the database in the
// user's data folder.
class InstalledStartTest : public ::testing::Test {
protected:
    // Members are built in declaration order. The tree must exist before the two ScopedEnv
    // members, which call tree.root.
    ScopedFakePlatform fakes;
    FileTree tree{{"usr/bin/pellucor", "usr/share/pellucor/help/Help.htm", "home/"}};
    // Points the data and config folders into the tree for the fixture's lifetime. The startup
    // therefore looks for its database, and writes its login entry, inside the temporary tree.
    ScopedEnv data{"XDG_DATA_HOME", tree.root("home/data").toUtf8()};
    ScopedEnv config{"XDG_CONFIG_HOME", tree.root("home/config").toUtf8()};
    // The path the startup is expected to choose: pellucor/Pellucor.px under the data folder.
    QString database() const { return tree.root("home/data/pellucor/Pellucor.px"); }
};

TEST_F(InstalledStartTest, AsksAtTheFirstStartAndStartsOnTheNewDatabase) {
    // The fake settings supply the password used to create the database, and one "yes" is queued.
    fakes.settingsFake->password = TestDatabase::kPassword;
    fakes.boxes->answers = {true};
    PellucorStartup startup(tree.root("usr/bin/pellucor"));
    ASSERT_TRUE(startup.start());
    EXPECT_EQ(fakes.boxes->shown, (std::vector<FakeMessageBoxes::Shown>{
                                      {Kind::YesNo, "No database was found at " + database() +
                                                        ". Create an empty one there?"}}));
    EXPECT_EQ(startup.databasePath(), database());
    EXPECT_TRUE(startup.dataModule->MainADOConnection.connected());

    // The next start finds it and asks nothing.
    fakes.boxes->shown.clear();
    // A second startup object, with no reply queued, must find the database just created and show
    // no box at all.
    PellucorStartup again(tree.root("usr/bin/pellucor"));
    ASSERT_TRUE(again.start());
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

TEST_F(InstalledStartTest, NoEndsTheStartAndCreatesNothing) {
    // No password is set: the "no" reply must end the start before any password is needed.
    fakes.boxes->answers = {false};
    PellucorStartup startup(tree.root("usr/bin/pellucor"));
    EXPECT_FALSE(startup.start());
    EXPECT_EQ(fakes.boxes->shown.size(), 1u);
    // Neither the data folder nor the config folder may appear, so nothing is created before the
    // answer.
    EXPECT_FALSE(QFileInfo::exists(tree.root("home/data")));
    EXPECT_FALSE(QFileInfo::exists(tree.root("home/config")));
}

} // namespace
} // namespace px
