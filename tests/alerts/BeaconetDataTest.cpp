#include "alerts/BeaconetData.h"

#include "FileAccess.h"
#include "TestDatabase.h"
#include "data/DataError.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace px {
namespace {

TEST(BeaconetData, OpensEveryContactAndEveryEvent) {
    TestDatabase db;
    db.exec("INSERT INTO Companies (Name) VALUES ('Other')");
    db.exec("INSERT INTO People (CompanyID, Name, Breminder) VALUES (1, 'Ann', 'TRUE'), "
            "(2, 'Bob', 'FALSE')");
    db.exec("INSERT INTO CalendarDays (Day) VALUES ('3/14/2026')");
    db.exec("INSERT INTO CalendarEvents (DayID, StartTime, Action, ReminderBefore) "
            "VALUES (1, '9:30 AM', 'Demo', 15)");
    BeaconetData data;
    data.open(db.connectionString());
    EXPECT_EQ(data.PeopleCompanyDet->recordCount(), 2); // no company filter here
    EXPECT_EQ(data.MAlerts->recordCount(), 1);
    EXPECT_EQ(data.MAlerts->text("Action"), "Demo");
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
    EXPECT_FALSE(data.PeopleCompanyDet->active());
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
        db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Ann')");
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
            } catch (const DataError& e) {
                ADD_FAILURE() << c.what << ": " << e.message().toStdString();
                continue;
            }
            EXPECT_EQ(data.PeopleCompanyDet->recordCount(), 1) << c.what;
            EXPECT_EQ(data.PeopleCompanyDet->text("Name"), "Ann") << c.what;
        }
        EXPECT_EQ(digest(), before) << c.what;
    }
}

} // namespace
} // namespace px
