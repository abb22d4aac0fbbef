#include "alerts/BeaconetData.h"

#include "TestDatabase.h"
#include "data/DataError.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace px
