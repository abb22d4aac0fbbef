#include "data/Connection.h"

#include "TestDatabase.h"
#include "data/ConnectionString.h"
#include "data/DataError.h"
#include "data/MainDataModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        TMainDataModule module;
        module.MainADOConnection.setConnectionString(db.connectionString());
        module.MainADOConnection.open();
        try {
            module.OpenDataSets(true);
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
