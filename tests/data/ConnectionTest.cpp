#include "data/Connection.h"

#include "FaultyDisk.h"
#include "FileAccess.h"
#include "TestDatabase.h"
#include "data/BatchInsert.h"
#include "data/ConnectionString.h"
#include "data/DataError.h"
#include "data/MainDataModule.h"
#include "data/Statement.h"
#include "data/TableStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace px {
namespace {

QString openError(const QString& connectionString) {
    Connection c;
    c.setConnectionString(connectionString);
    try {
        c.open();
    } catch (const DataError& e) {
        return e.message();
    }
    return {};
}

// The file's size and digest, or "absent": equal exactly when the bytes are.
std::string fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "absent";
    const QByteArray bytes = f.readAll();
    return std::to_string(bytes.size()) + " bytes, sha256 " +
           QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

// Runs SQL on the file through a connection of its own, closed at once. With
// keepWal the changes stay in the -wal, as when a program ends before its last
// checkpoint.
void runOnFile(const QString& path, const char* sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    if (keepWal)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

QString walOf(const QString& path) {
    return path + "-wal";
}

TEST(ConnectionString, IsBuiltFromTheFolderUnchangedAndUnquoted) {
    EXPECT_EQ(buildConnectionString("/opt/My Sales Tools/", "abcde"),
              "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=/opt/My Sales "
              "Tools/Pellucor.px;Mode=Share Deny None;Jet OLEDB:Database Password=\"abcde\";");
}

TEST(ConnectionString, ReadsBackEveryKey) {
    struct Case {
        QString folder, password;
    };
    const Case cases[] = {{"/opt/pellucor/", "Px#05"},
                          {"/home/ann/My Sales Tools/", "a;b=c"},
                          {"/tmp/odd;folder=x/", "\"q\""}};
    for (const Case& c : cases) {
        const ConnectionSettings s =
            parseConnectionString(buildConnectionString(c.folder, c.password));
        EXPECT_EQ(s.provider, "Microsoft.Jet.OLEDB.4.0");
        EXPECT_EQ(s.userId, "Admin");
        EXPECT_EQ(s.dataSource, c.folder + "Pellucor.px");
        EXPECT_EQ(s.mode, "Share Deny None");
        EXPECT_EQ(s.password, c.password);
    }
}

TEST(ConnectionString, ProgramFolderComesFromTheExecutableNotTheWorkingDirectory) {
    const QString before = QDir::currentPath();
    QDir::setCurrent(QDir::tempPath());
    EXPECT_EQ(programFolder("/opt/My Sales Tools/Pellucor"), "/opt/My Sales Tools/");
    QDir::setCurrent(before);
}

TEST(Connection, OpensAFileInAFolderWithSpaces) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/My Sales Tools/";
    QDir().mkpath(folder);
    TestDatabase db;
    ASSERT_TRUE(QFile::copy(db.path(), folder + "Pellucor.px"));
    Connection c;
    c.setConnectionString(buildConnectionString(folder, TestDatabase::kPassword));
    c.open();
    EXPECT_TRUE(c.connected());
    EXPECT_EQ(c.providerName(), "Microsoft.Jet.OLEDB.4.0");
}

TEST(Connection, MissingFileIsAnErrorAndNoFileIsCreated) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const QString message = openError(buildConnectionString(folder, "Px#05"));
    EXPECT_EQ(message, "Could not open the database file '" + folder +
                           "Pellucor.px': unable to open database file");
    EXPECT_FALSE(QFile::exists(folder + "Pellucor.px"));
}

TEST(Connection, WrongPasswordIsRefusedAndTheFileIsUnchanged) {
    TestDatabase db;
    const QByteArray before = db.bytes();
    EXPECT_EQ(openError(db.connectionString("wrong")), "Not a valid password.");
    EXPECT_EQ(db.bytes(), before);
}

TEST(Connection, AFileThatIsNotADatabaseIsRefusedUnchanged) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    QFile f(folder + "Pellucor.px");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray junk(8192, 'x');
    f.write(junk);
    f.close();
    EXPECT_EQ(openError(buildConnectionString(folder, "Px#05")),
              "'" + folder + "Pellucor.px' is not a Pellucor database: file is not a database");
    QFile back(folder + "Pellucor.px");
    back.open(QIODevice::ReadOnly);
    EXPECT_EQ(back.readAll(), junk);
}

TEST(Connection, ASqliteFileWithoutVerifierIsRefused) {
    TestDatabase db;
    db.exec("DROP TABLE PxMeta");
    EXPECT_EQ(openError(db.connectionString()),
              "'" + db.path() + "' is not a Pellucor database: no such table: PxMeta");
}

// Someone without the password, or a file of another program, never causes a write:
// neither the file nor the changes waiting in its -wal are touched.
TEST(Connection, ARefusedFileIsLeftExactlyAsItWas) {
    const char* waitingRow = "INSERT INTO Companies (Name) VALUES ('Waiting')";
    struct Case {
        const char* what;
        std::function<void(const QString& path)> arrange;
        const char* password;
        std::function<QString(const QString& path)> message;
    };
    const auto wrongPassword = [](const QString&) { return QString("Not a valid password."); };
    const auto noVerifier = [](const QString& path) {
        return "'" + path + "' is not a Pellucor database: no such table: PxMeta";
    };
    const Case cases[] = {
        {"wrong password, changes waiting in the -wal",
         [&](const QString& p) { runOnFile(p, waitingRow, true); }, "wrong", wrongPassword},
        {"wrong password, -wal waiting without its -shm",
         [&](const QString& p) {
             runOnFile(p, waitingRow, true);
             QFile::remove(p + "-shm");
         },
         "wrong", wrongPassword},
        {"another program's file, changes waiting in the -wal",
         [](const QString& p) { runOnFile(p, "DROP TABLE PxMeta", true); }, "Px#05", noVerifier},
        {"wrong password, rollback-journal file",
         [](const QString& p) { runOnFile(p, "PRAGMA journal_mode=DELETE"); }, "wrong",
         wrongPassword},
        {"another program's rollback-journal file",
         [](const QString& p) {
             runOnFile(p, "PRAGMA journal_mode=DELETE");
             runOnFile(p, "DROP TABLE PxMeta");
         },
         "Px#05", noVerifier},
    };
    for (const Case& c : cases) {
        TestDatabase db;
        c.arrange(db.path());
        const std::string before = fileBytes(db.path());
        const std::string walBefore = fileBytes(walOf(db.path()));
        EXPECT_EQ(openError(db.connectionString(c.password)), c.message(db.path())) << c.what;
        EXPECT_EQ(fileBytes(db.path()), before) << c.what;
        EXPECT_EQ(fileBytes(walOf(db.path())), walBefore) << c.what;
    }
}

// Reading a WAL file makes its -wal and -shm; a refused open takes away those it made,
// so the folder is as it was.
TEST(Connection, ARefusedOpenLeavesNoSideFilesBehind) {
    const auto wrongPassword = [](const QString&) { return QString("Not a valid password."); };
    const auto noVerifier = [](const QString& path) {
        return "'" + path + "' is not a Pellucor database: no such table: PxMeta";
    };
    const struct {
        const char* what;
        const char* arrange; // SQL run on the file first, through a connection of its own
        const char* password;
        std::function<QString(const QString& path)> message;
    } cases[] = {
        {"wrong password", "SELECT 1", "wrong", wrongPassword},
        {"another program's file", "DROP TABLE PxMeta", "Px#05", noVerifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase db;
        runOnFile(db.path(), c.arrange);
        ASSERT_EQ(QDir(db.folder()).entryList(QDir::Files), QStringList{"Pellucor.px"});
        const std::string before = fileBytes(db.path());
        EXPECT_EQ(openError(db.connectionString(c.password)), c.message(db.path()));
        EXPECT_EQ(QDir(db.folder()).entryList(QDir::Files), QStringList{"Pellucor.px"});
        EXPECT_EQ(fileBytes(db.path()), before);
    }
}

// The side files of a connection that is open stay: it goes on working.
TEST(Connection, ARefusedOpenLeavesTheSideFilesOfAnOpenConnection) {
    TestDatabase db;
    Connection open;
    openConnection(open, db);
    ASSERT_TRUE(QFile::exists(walOf(db.path())));
    EXPECT_EQ(openError(db.connectionString("wrong")), "Not a valid password.");
    EXPECT_TRUE(QFile::exists(walOf(db.path())));
    EXPECT_TRUE(QFile::exists(db.path() + "-shm"));
    Statement insert(open.handle(), "INSERT INTO Companies (Name) VALUES ('Still open')");
    insert.exec();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Companies WHERE Name = 'Still open'").toInt(), 1);
}

// The waiting changes are still there for the owner of the password.
TEST(Connection, TheOwnerStillFindsTheChangesARefusedOpenLeftAlone) {
    TestDatabase db;
    runOnFile(db.path(), "INSERT INTO Companies (Name) VALUES ('Waiting')", true);
    EXPECT_EQ(openError(db.connectionString("wrong")), "Not a valid password.");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Companies WHERE Name = 'Waiting'").toInt(), 1);
}

// A rollback-journal file whose last write was cut off is put back to its last saved
// state for the owner of the password, as any reader of the file does; both programs
// open it.
TEST(Connection, AWriteCutOffInARollbackJournalFileIsUndone) {
    TestDatabase db;
    runOnFile(db.path(), "PRAGMA journal_mode=DELETE");
    QTemporaryDir copyDir;
    const QString copy = copyDir.filePath("Pellucor.px");
    {
        // The file as a writer that stopped half-way leaves it: pages of the unfinished
        // write already in the file, their old contents in the journal.
        sqlite3* writer = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(db.path()).constData(), &writer,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer,
                               "PRAGMA cache_size=2; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 "
                               "UNION ALL SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO "
                               "Companies (Name) SELECT printf('Company %04d of a long run of "
                               "made-up names', i) FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        ASSERT_TRUE(QFile::copy(db.path(), copy));
        ASSERT_TRUE(QFile::copy(db.path() + "-journal", copy + "-journal"));
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
    }
    for (const bool readOnly : {true, false}) {
        Connection c;
        c.setReadOnly(readOnly);
        c.setConnectionString(buildConnectionString(copyDir.path() + "/", "Px#05"));
        c.open();
        Statement count(c.handle(), "SELECT COUNT(*) FROM Companies");
        ASSERT_TRUE(count.step());
        EXPECT_EQ(count.integer(0), 1) << (readOnly ? "read-only" : "for writing");
        EXPECT_EQ(sqlite3_db_readonly(c.handle(), "main"), readOnly ? 1 : 0);
    }
}

// A file or folder the program cannot write is named as such before anything is read,
// so that no work is typed in and then lost.
TEST(Connection, AFileOrFolderThatCannotBeWrittenIsNamed) {
    struct Case {
        const char* what;
        bool rollbackJournal;
        bool folder; // else the file itself is read-only
    };
    const Case cases[] = {
        {"read-only file", false, false},
        {"read-only file, rollback journal", true, false},
        {"read-only folder", false, true},
        {"read-only folder, rollback journal", true, true},
    };
    for (const Case& c : cases) {
        TestDatabase db;
        if (c.rollbackJournal)
            runOnFile(db.path(), "PRAGMA journal_mode=DELETE");
        const QString folder = QFileInfo(db.path()).absolutePath();
        const std::string before = fileBytes(db.path());
        const QString message = [&] {
            ReadOnlyPath readOnly(c.folder ? folder : db.path());
            EnforcedFilePermissions enforced;
            if (c.folder)
                EXPECT_FALSE(canCreateIn(folder)) << c.what;
            else
                EXPECT_FALSE(canWriteFile(db.path())) << c.what;
            return openError(db.connectionString());
        }();
        EXPECT_EQ(message, c.folder ? "The database file '" + db.path() +
                                          "' cannot be written: its folder '" + folder +
                                          "' is read-only."
                                    : "The database file '" + db.path() +
                                          "' cannot be written: the file is read-only.")
            << c.what;
        EXPECT_EQ(fileBytes(db.path()), before) << c.what;
    }
}

// A failing or full disk is reported with the engine's own text, not as a file of
// another program.
TEST(Connection, DiskFailuresAreReportedAsSuch) {
    struct Case {
        const char* what;
        FaultyDisk::Fault fault;
        bool rollbackJournal;
        const char* engineText;
    };
    const Case cases[] = {
        {"reads fail", FaultyDisk::Fault::ReadsFail, false, "disk I/O error"},
        {"disk full", FaultyDisk::Fault::Full, false, "disk I/O error"},
        {"disk full, rollback journal", FaultyDisk::Fault::Full, true, "database or disk is full"},
    };
    for (const Case& c : cases) {
        TestDatabase db;
        if (c.rollbackJournal)
            runOnFile(db.path(), "PRAGMA journal_mode=DELETE");
        const std::string before = fileBytes(db.path());
        const QString message = [&] {
            FaultyDisk disk(c.fault);
            return openError(db.connectionString());
        }();
        EXPECT_EQ(message, "Could not open the database file '" + db.path() + "': " + c.engineText)
            << c.what;
        EXPECT_EQ(fileBytes(db.path()), before) << c.what;
    }
}

// A table or a field the programs need, missing from the file, stops the opening of
// the data sets with a text that names it.
TEST(Connection, MissingTableOrFieldIsNamed) {
    struct Case {
        const char* change;
        const char* message;
    };
    const Case cases[] = {
        {"DROP TABLE Accounts", "AccountsTable: no such table: Accounts"},
        {"ALTER TABLE People RENAME COLUMN CustoemrImportance TO CustomerImportance",
         "PeopleTable: no such column: CustoemrImportance"},
    };
    for (const Case& c : cases) {
        TestDatabase db;
        db.exec(c.change);
        const QByteArray before = db.bytes();
        MainDataModule module;
        try {
            openDataModule(module, db);
            ADD_FAILURE() << "opened despite: " << c.change;
        } catch (const DataError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        module.MainADOConnection.close();
        EXPECT_EQ(db.bytes(), before);
    }
}

} // namespace
} // namespace px

namespace px {
namespace {

// Tables read ahead on another thread are the file's rows only while nothing has changed
// the file since the read began: a commit by another program, or a write of this
// connection, makes the table be read again.
TEST(TablePrefetchTest, RowsReadAheadAreTakenOnlyWhenTheFileIsUnchanged) {
    const struct {
        const char* what;
        std::function<void(TestDatabase&, Connection&)> between;
        int accounts, companies;
    } cases[] = {
        {"nothing in between", {}, 1, 2},
        {"another program adds an account",
         [](TestDatabase& db, Connection&) {
             db.insert("Accounts", {{"AccountName", "Late"}});
         },
         2, 2},
        {"this connection adds a company",
         [](TestDatabase&, Connection& c) {
             BatchInsert insert(c, "Companies", {"Name"});
             insert.add({BatchValue::ofText("Ours")});
             insert.commit();
         },
         1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase db;
        db.insert("Accounts", {{"AccountName", "First"}});
        db.insert("Companies", {{"Name", "Second"}}); // after "My company"
        Connection connection;
        openConnection(connection, db);
        connection.prefetch({"Accounts", "Companies", "Projects"});
        // Read last: once it is taken, the thread has read the other two.
        connection.store("Projects").rows();
        if (c.between)
            c.between(db, connection);
        EXPECT_EQ(connection.store("Accounts").rows()->size(), size_t(c.accounts));
        EXPECT_EQ(connection.store("Companies").rows()->size(), size_t(c.companies));
        Connection fresh;
        openConnection(fresh, db);
        EXPECT_EQ(fresh.store("Accounts").rows()->size(), size_t(c.accounts));
    }
}

} // namespace
} // namespace px
