#include "alerts/BeaconetData.h"

#include "FileAccess.h"
#include "TestDatabase.h"
#include "data/DataError.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseFile.h"
#include "data/DateTimes.h"
#include "platform/doubles/FakePlatform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace px {
namespace {

QStringList names(DataSet& rows, const char* field) {
    QStringList out;
    for (int row = 0; row < rows.recordCount(); ++row)
        out << rows.valueAt(row, QString::fromLatin1(field)).toString();
    return out;
}

// Only what can give a reminder or an alert is read, from every company.
TEST(BeaconetData, ReadsTheContactsWithARemindersAndTheEventsWithAMoment) {
    TestDatabase db;
    db.exec("INSERT INTO Companies (Name) VALUES ('Other')");
    db.exec("INSERT INTO People (CompanyID, Name, Breminder, Areminder) VALUES "
            "(1, 'Ann', 'TRUE', NULL), (2, 'Bob', 'FALSE', 'FALSE'), (2, 'Cy', NULL, 'true'), "
            "(1, 'Di', ' TRUE', ''), (1, 'Ed', NULL, NULL), (2, 'Flo', 'True', 'TRUE')");
    db.exec("INSERT INTO CalendarDays (Day) VALUES ('3/14/2026')");
    db.exec("INSERT INTO CalendarEvents (DayID, Time, StartTime, Action, ReminderBefore) VALUES "
            "(1, ?, '9:30 AM', 'Demo', 15), (1, NULL, '10:00 AM', 'No alert', 5)",
            {toDays(QDateTime(QDate(2026, 3, 14), QTime(9, 15)))});
    BeaconetData data;
    data.open(db.connectionString());
    EXPECT_EQ(names(*data.PeopleCompanyDet, "Name"), QStringList({"Ann", "Cy", "Flo"}));
    EXPECT_EQ(names(*data.MAlerts, "Action"), QStringList({"Demo"}));
    EXPECT_EQ(data.MAlerts->valueAt(0, "Time").toDateTime(),
              QDateTime(QDate(2026, 3, 14), QTime(9, 15)));
}

TEST(BeaconetData, AWrongPasswordIsRefused) {
    TestDatabase db;
    BeaconetData data;
    try {
        data.open(db.connectionString("other"));
        ADD_FAILURE();
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "Not a valid password.");
    }
    EXPECT_EQ(data.PeopleCompanyDet, nullptr);
}

// Beaconet only reads: a file it may not write serves it, and it never changes a byte of
// the file, not even the journal mode of a file another tool wrote.
TEST(BeaconetData, ReadsWithoutWriting) {
    struct Case {
        const char* what;
        const char* change;
        bool readOnlyFile;
    };
    const Case cases[] = {
        {"read-only file", nullptr, true},
        {"rollback-journal file", "PRAGMA journal_mode=DELETE", false},
    };
    for (const Case& c : cases) {
        TestDatabase db;
        db.exec("INSERT INTO People (CompanyID, Name, Breminder) VALUES (1, 'Ann', 'TRUE')");
        if (c.change)
            db.exec(c.change);
        const auto digest = [&] {
            QFile f(db.path());
            f.open(QIODevice::ReadOnly);
            return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                .toHex()
                .toStdString();
        };
        const std::string before = digest();
        {
            std::unique_ptr<ReadOnlyPath> readOnly;
            if (c.readOnlyFile)
                readOnly = std::make_unique<ReadOnlyPath>(db.path());
            EnforcedFilePermissions enforced;
            ASSERT_EQ(canWriteFile(db.path()), !c.readOnlyFile) << c.what;
            BeaconetData data;
            try {
                data.open(db.connectionString());
                EXPECT_EQ(data.refresh(), BeaconetData::Freshness::Unchanged) << c.what;
            } catch (const DataError& e) {
                ADD_FAILURE() << c.what << ": " << e.message().toStdString();
                continue;
            }
            EXPECT_EQ(names(*data.PeopleCompanyDet, "Name"), QStringList({"Ann"})) << c.what;
        }
        EXPECT_EQ(digest(), before) << c.what;
    }
}

// A database file written and closed, so that it stands alone without a -wal beside it.
void writeDatabase(const QString& path, const char* sql) {
    createDatabase(path, QString::fromLatin1(TestDatabase::kPassword));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Changes another program makes are read at the next refresh, and only then; a file
// replaced under the same name is opened again; a missing one is said and its rows kept.
TEST(BeaconetData, RefreshFollowsTheFileOnDisk) {
    QTemporaryDir folder, elsewhere;
    const QString path = folder.filePath(kDatabaseFileName);
    writeDatabase(path,
                  "INSERT INTO People (CompanyID, Name, Breminder) VALUES (1, 'Ann', 'TRUE')");
    BeaconetData data;
    data.open(buildConnectionString(folder.path() + QLatin1Char('/'),
                                    QString::fromLatin1(TestDatabase::kPassword)));
    EXPECT_EQ(data.refresh(), BeaconetData::Freshness::Unchanged);

    {
        // Another program's connection writes while Beaconet's stays open.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other,
                               "INSERT INTO People (CompanyID, Name, Areminder) "
                               "VALUES (1, 'Bo', 'TRUE')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // What the next file replaces must be in the file itself: a -wal left beside a
        // file belongs to whatever file later bears the name.
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);
    }
    EXPECT_EQ(data.refresh(), BeaconetData::Freshness::Reread);
    EXPECT_EQ(names(*data.PeopleCompanyDet, "Name"), QStringList({"Ann", "Bo"}));
    EXPECT_EQ(data.refresh(), BeaconetData::Freshness::Unchanged);

    const QString replacement = elsewhere.filePath(kDatabaseFileName);
    writeDatabase(replacement,
                  "INSERT INTO People (CompanyID, Name, Breminder) VALUES (1, 'Cy', 'TRUE')");
    ASSERT_EQ(std::rename(QFile::encodeName(replacement).constData(),
                          QFile::encodeName(path).constData()),
              0);
    EXPECT_EQ(data.refresh(), BeaconetData::Freshness::Reread);
    EXPECT_EQ(names(*data.PeopleCompanyDet, "Name"), QStringList({"Cy"}));

    const QString away = elsewhere.filePath(QStringLiteral("away.px"));
    ASSERT_TRUE(QFile::rename(path, away));
    try {
        data.refresh();
        ADD_FAILURE() << "a missing file was not noticed";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Could not open the database file '%1'")
                                               .arg(QDir::toNativeSeparators(path))))
            << e.message().toStdString();
    }
    EXPECT_EQ(names(*data.PeopleCompanyDet, "Name"), QStringList({"Cy"}));
    ASSERT_TRUE(QFile::rename(away, path));
    // Back under its name: the same file, so nothing is read again.
    EXPECT_EQ(data.refresh(), BeaconetData::Freshness::Unchanged);
    EXPECT_EQ(names(*data.PeopleCompanyDet, "Name"), QStringList({"Cy"}));
}

// Pellucor restores a backup while Beaconet holds the file open: Beaconet reads the
// restored rows at its next refresh, without starting again.
TEST(BeaconetData, SeesARestoreMadeWhileItKeepsTheFileOpen) {
    ScopedFakePlatform fakes;
    TestDatabase db;
    db.exec("INSERT INTO People (CompanyID, Name, Breminder) VALUES (1, 'Ann', 'TRUE')");
    QTemporaryDir dir;
    const QString monday = dir.filePath("Monday.PXB");
    Connection pellucor;
    openConnection(pellucor, db);
    const QString password = QString::fromLatin1(TestDatabase::kPassword);
    ASSERT_EQ(writeBackup(pellucor, monday, password, false, {}), BackupResult::Written);
    db.exec("UPDATE People SET Name = 'Bob'");
    BeaconetData data;
    data.open(db.connectionString());
    ASSERT_EQ(names(*data.PeopleCompanyDet, "Name"), QStringList{"Bob"});

    BackupFile backup(monday);
    ASSERT_EQ(restoreDatabase(pellucor, backup, password, {}), RestoreResult::Restored);

    EXPECT_EQ(data.refresh(), BeaconetData::Freshness::Reread);
    EXPECT_EQ(names(*data.PeopleCompanyDet, "Name"), QStringList{"Ann"});
    EXPECT_EQ(data.refresh(), BeaconetData::Freshness::Unchanged);
}

} // namespace
} // namespace px
