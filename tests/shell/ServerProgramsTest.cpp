// Both programs started on a server database, as a team's users start them.
#include "EngineDatabase.h"
#include "TestPostgresServer.h"
#include "alerts/BeaconetData.h"
#include "alerts/InstanceLock.h"
#include "controls/DBEdit.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"
#include "shell/DatabaseCommands.h"
#include "shell/PellucorStartup.h"
#include "workspace/ContactsPage.h"
#include "workspace/RecordToolBar.h"
#include "workspace/Workspace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <gtest/gtest.h>

namespace px {
namespace {

using Kind = FakeMessageBoxes::Kind;
using Shown = FakeMessageBoxes::Shown;

// Filled with the server setting the program used, so each question names the connection it asks a
// password for.
const QString kPasswordQuestion =
    QStringLiteral("The database server asks for the password of your login.\n%1");

class ServerProgramsTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    EngineDatabase db{Engine::Server};
    // The programs' folder holds no database file: none may be looked for or made.
    QTemporaryDir folder;

    void SetUp() override {
        db.exec(
            R"(INSERT INTO "People" ("CompanyID", "Name", "Info") VALUES (1, 'Ann Archer', 'a'))");
        db.exec(
            R"(INSERT INTO "People" ("CompanyID", "Name", "Info") VALUES (1, 'Bob Baker', 'b'))");
        // Points the program's server setting at the test database, so each start below connects
        // there unless a test overwrites the setting.
        fakes.settingsFake->server = db.serverConnectionString();
    }
    // The executable sits in the empty temporary folder, which the first test checks is still
    // empty after a start.
    QString executable() const { return folder.path() + QStringLiteral("/Pellucor"); }
    QString as(const QString& role) const {
        // Appends a user keyword to the server's connection string, so the program logs in as that
        // role.
        return db.serverConnectionString() + QStringLiteral(" user=") + role;
    }
    // Shows the Contacts page and types `text` at the end of the current contact's name,
    // as a user does; returns the page.
    static ContactsPage* typeAfterName(PellucorStartup& startup, const QString& text) {
        startup.workspace->show();
        ContactsPage* page = startup.workspace->contactsPage();
        EXPECT_TRUE(page->isVisible());
        DBEdit* name = page->nameEdit;
        name->setFocus();
        // End moves the cursor past the existing name, so the typed text becomes the tail of the
        // name that is later saved.
        QTest::keyClick(name, Qt::Key_End);
        QTest::keyClicks(name, text);
        return page;
    }
    // A login that must give its password, with the rights a team member has.
    void makeLogin(const QString& role, const QString& password) {
        // The static list lives for the whole test run, as the shared server does, so each login
        // is created once even when several tests ask for it. The grants are issued every time
        // because GRANT on all tables and sequences covers only those that exist when it runs.
        static QStringList made;
        if (!made.contains(role)) {
            sharedPostgresServer().createLoginWithPassword(role, password);
            made << role;
        }
        db.exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA "
                               "public TO %1")
                    .arg(role));
        // Usage on the sequences lets the role's inserts draw new ids.
        db.exec(QStringLiteral("GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO %1").arg(role));
    }
};

} // namespace

TEST_F(ServerProgramsTest, PellucorStartsOnTheServerAndSavesThere) {
    PellucorStartup startup(executable());
    ASSERT_TRUE(startup.start());
    EXPECT_EQ(fakes.boxes->shown, std::vector<Shown>());
    Connection& connection = startup.dataModule->MainADOConnection;
    EXPECT_EQ(connection.providerName(), QStringLiteral("PostgreSQL"));
    for (DataSet* ds : startup.dataModule->dataSets())
        EXPECT_TRUE(ds->active()) << ds->objectName().toStdString();
    // Both rows added in SetUp are read from the server.
    EXPECT_EQ(startup.dataModule->PeopleCompanyDet->recordCount(), 2);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());

    // A contact saved as the user saves one: typed in the shown page, then Save.
    ContactsPage* page = typeAfterName(startup, QStringLiteral(" Jr"));
    // The save goes through the tool bar as a user's would; no message box and one matching row
    // show that the typed name reached the server.
    QTest::mouseClick(page->toolBar->button(RecordToolBar::SaveRecord), Qt::LeftButton);
    EXPECT_EQ(fakes.boxes->shown, std::vector<Shown>());
    EXPECT_EQ(db.scalar(R"(SELECT count(*) FROM "People" WHERE "Name" = 'Ann Archer Jr')").toInt(),
              1);
}

// The server goes away while a change is typed: the save fails with libpq's words and
// says the change is kept; once the server is back, the next save connects again by
// itself and stores it.
TEST_F(ServerProgramsTest, ASaveWhileTheServerIsAwayKeepsTheChangeAndTheNextSaveStoresIt) {
    PellucorStartup startup(executable());
    ASSERT_TRUE(startup.start());
    ContactsPage* page = typeAfterName(startup, QStringLiteral(" Sr"));
    TestPostgresServer& server = sharedPostgresServer();
    // Stopping the server after the typing and before the save makes the save itself meet the
    // outage.
    server.stop();
    QToolButton* save = page->toolBar->button(RecordToolBar::SaveRecord);
    QTest::mouseClick(save, Qt::LeftButton);
    // Restarting right after the click lets the second save below succeed; the message box was
    // already recorded by then.
    server.start();
    ASSERT_EQ(fakes.boxes->shown.size(), 1u);
    const QString said = fakes.boxes->shown[0].text;
    EXPECT_TRUE(said.contains(QStringLiteral("No such file or directory"))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("The server cannot be reached: your change is still "
                                             "in the window; save it again once the server is "
                                             "back.")))
        << said.toStdString();
    // The typed name stays in the field and the data set stays in Edit, which is what lets the
    // next click save the change.
    EXPECT_EQ(page->nameEdit->text(), QStringLiteral("Ann Archer Sr"));
    EXPECT_EQ(startup.dataModule->PeopleCompanyDet->state(), DataSetState::Edit);

    // Cleared so the second save is checked for raising no message of its own.
    fakes.boxes->shown.clear();
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(fakes.boxes->shown, std::vector<Shown>());
    EXPECT_EQ(db.scalar(R"(SELECT count(*) FROM "People" WHERE "Name" = 'Ann Archer Sr')").toInt(),
              1);
}

TEST_F(ServerProgramsTest, BackupAndRestoreAreForTheDesktopVersionOnly) {
    PellucorStartup startup(executable());
    ASSERT_TRUE(startup.start());
    // Both commands are called directly, and each shows its own Information box, in call order,
    // with its action named in the shared text.
    startup.databaseCommands->backup();
    startup.databaseCommands->restore();
    const QString text = QStringLiteral(
        "This feature is available for the desktop version only. To %1 your database, please "
        "contact your database administrator.");
    EXPECT_EQ(fakes.boxes->shown,
              (std::vector<Shown>{{Kind::Information, text.arg(QStringLiteral("backup"))},
                                  {Kind::Information, text.arg(QStringLiteral("restore"))}}));
}

TEST_F(ServerProgramsTest, APasswordAskedForOnceIsKeptForTheNextStartAndForBeaconet) {
    makeLogin(QStringLiteral("anna"), QStringLiteral("pw of anna"));
    const QString server = as(QStringLiteral("anna"));
    fakes.settingsFake->server = server;
    // The fake message boxes answer the next password question with this queued text.
    fakes.boxes->passwords.push_back(QStringLiteral("pw of anna"));
    {
        // Each start lives in its own scope, so it has ended before the keyring is checked and
        // before the next start.
        PellucorStartup startup(executable());
        ASSERT_TRUE(startup.start());
        EXPECT_EQ(fakes.boxes->shown,
                  (std::vector<Shown>{{Kind::Password, kPasswordQuestion.arg(server)}}));
        EXPECT_EQ(startup.dataModule->PeopleCompanyDet->recordCount(), 2);
    }
    // The password is stored under the full server setting, user keyword included.
    EXPECT_EQ(fakes.settingsFake->keyring[server], QStringLiteral("pw of anna"));

    // Cleared so the check at the end covers both the second start and Beaconet: neither may ask
    // again, since the keyring already holds the password.
    fakes.boxes->shown.clear();
    {
        PellucorStartup startup(executable());
        ASSERT_TRUE(startup.start());
    }
    BeaconetData beaconet;
    beaconet.openServer(server);
    EXPECT_TRUE(beaconet.connection->connected());
    EXPECT_EQ(fakes.boxes->shown, std::vector<Shown>()) << "asked once only";
}

TEST_F(ServerProgramsTest, ALoginThatCannotStartEndsWithExitCodeOneAndKeepsNothing) {
    makeLogin(QStringLiteral("bert"), QStringLiteral("pw of bert"));
    const QString server = as(QStringLiteral("bert"));
    // Each case gives the server setting, the password typed if any (the cancelled case types
    // none), the password questions expected, and a text the single error box must hold; an empty
    // text means no error box at all.
    struct Case {
        const char* what;
        QString setting;
        std::optional<QString> typed;
        std::vector<Shown> boxes; // an error's text is checked apart
        QString errorHolds;
    };
    // The last case sets the host to the temporary folder, where no server socket exists, so the
    // connection fails with the system's file error.
    const Case cases[] = {
        {"cancelled", server, std::nullopt, {{Kind::Password, kPasswordQuestion.arg(server)}}, {}},
        {"wrong password",
         server,
         QStringLiteral("guess"),
         {{Kind::Password, kPasswordQuestion.arg(server)}},
         QStringLiteral("password authentication failed for user \"bert\"")},
        {"password in the setting",
         server + QStringLiteral(" password=pw"),
         std::nullopt,
         {},
         QStringLiteral("The database server setting holds a password. Remove it from the "
                        "setting: the password is asked for once and kept in the desktop "
                        "keyring.")},
        {"no server there",
         QStringLiteral("host='") + folder.path() + QStringLiteral("' dbname=nothing"),
         std::nullopt,
         {},
         QStringLiteral("No such file or directory")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes.boxes->shown.clear();
        // The keyring is emptied before each case so the check below shows that a failed start
        // stored nothing.
        fakes.settingsFake->keyring.clear();
        fakes.settingsFake->server = c.setting;
        if (c.typed)
            fakes.boxes->passwords.push_back(*c.typed);
        PellucorStartup startup(executable());
        EXPECT_FALSE(startup.start());
        EXPECT_TRUE(fakes.settingsFake->keyring.empty());
        std::vector<Shown> questions, errors;
        // Password questions and other boxes are split, so the questions are compared whole while
        // an error is matched only by the text it holds.
        for (const Shown& shown : fakes.boxes->shown)
            (shown.kind == Kind::Password ? questions : errors).push_back(shown);
        EXPECT_EQ(questions, c.boxes);
        if (c.errorHolds.isEmpty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].kind, Kind::Error);
            EXPECT_TRUE(errors[0].text.contains(c.errorHolds)) << errors[0].text.toStdString();
        }
    }
}

// Beaconet learns of changes from the server's notices; an idle check sends nothing.
TEST_F(ServerProgramsTest, BeaconetReadsAgainOnlyWhenTheServerAnnouncesAChange) {
    db.exec(R"(UPDATE "People" SET "Breminder" = 'TRUE' WHERE "Name" = 'Ann Archer')");
    BeaconetData beaconet;
    beaconet.openServer(db.serverConnectionString());
    const int before = beaconet.PeopleCompanyDet->recordCount();
    // Reads when another session on this database last changed state, with the test's own session
    // excluded; the same value after the refreshes below shows that none of them sent a query.
    auto lastActivity = [&] {
        return db
            .scalar(QStringLiteral("SELECT state_change::text FROM pg_stat_activity WHERE "
                                   "datname = current_database() AND pid <> pg_backend_pid()"))
            .toString();
    };
    const QString idleSince = lastActivity();
    ASSERT_FALSE(idleSince.isEmpty());
    for (int tick = 0; tick < 20; ++tick)
        EXPECT_EQ(beaconet.refresh(), BeaconetData::Freshness::Unchanged);
    EXPECT_EQ(lastActivity(), idleSince) << "an idle check sent a query";

    db.exec(R"(UPDATE "People" SET "Breminder" = 'TRUE' WHERE "Name" = 'Bob Baker')");
    QElapsedTimer waited;
    waited.start();
    BeaconetData::Freshness freshness = BeaconetData::Freshness::Unchanged;
    // Notices arrive asynchronously, so refresh is polled every 20 ms for up to five seconds until
    // it reports a change.
    while (freshness == BeaconetData::Freshness::Unchanged && waited.elapsed() < 5000) {
        QThread::msleep(20);
        freshness = beaconet.refresh();
    }
    EXPECT_EQ(freshness, BeaconetData::Freshness::Reread);
    // The count follows the rows whose Breminder is TRUE: marking a second person adds one row.
    EXPECT_EQ(beaconet.PeopleCompanyDet->recordCount(), before + 1);
}

// A server away under Beaconet: the checks go on with the rows last read, and the first
// check after it is back connects again by itself and reads what changed meanwhile.
TEST_F(ServerProgramsTest, BeaconetKeepsItsRowsWhileTheServerIsAwayAndComesBack) {
    db.exec(R"(UPDATE "People" SET "Breminder" = 'TRUE')");
    BeaconetData beaconet;
    beaconet.openServer(db.serverConnectionString());
    ASSERT_EQ(beaconet.PeopleCompanyDet->recordCount(), 2);
    TestPostgresServer& server = sharedPostgresServer();
    server.stop();
    // A refresh with the server gone throws, and the rows it had are kept.
    EXPECT_THROW(beaconet.refresh(), DataError);
    EXPECT_EQ(beaconet.PeopleCompanyDet->recordCount(), 2);
    server.start();
    // Changed while Beaconet was not listening.
    db.exec(R"(UPDATE "People" SET "Breminder" = NULL WHERE "Name" = 'Bob Baker')");
    // No notice was heard for this update, yet the first refresh after the restart reads again and
    // drops the row whose Breminder became NULL; the next refresh finds nothing new.
    EXPECT_EQ(beaconet.refresh(), BeaconetData::Freshness::Reread);
    EXPECT_EQ(beaconet.PeopleCompanyDet->recordCount(), 1);
    EXPECT_EQ(beaconet.refresh(), BeaconetData::Freshness::Unchanged);
}

TEST(BeaconetLock, OnePerServerDatabaseAndNeverAFilesLock) {
    const QString server = QStringLiteral("host=/run/postgresql dbname=team");
    // The same setting gives the same lock path on both calls, another database name gives another
    // path, and the server lock does not share a path with a file lock built from the same text.
    EXPECT_EQ(InstanceLock::lockPathForServer(server), InstanceLock::lockPathForServer(server));
    EXPECT_NE(InstanceLock::lockPathForServer(server),
              InstanceLock::lockPathForServer(QStringLiteral("host=/run/postgresql dbname=other")));
    EXPECT_NE(InstanceLock::lockPathForServer(server), InstanceLock::lockPathFor(server));
    InstanceLock first, second;
    // While the first lock is held, a second lock for the same server cannot be taken.
    EXPECT_TRUE(first.acquireForServer(server));
    EXPECT_FALSE(second.acquireForServer(server));
}

} // namespace px
