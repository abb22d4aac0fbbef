#include "platform/QtSettings.h"

#include "QtPrinters.h"
#include "ScopedEnv.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <optional>

namespace px {
namespace {

TEST(QtSettings, DatabasePasswordFromEnvironmentElseDefault) {
    // Without a session bus the keyring is never asked.
    ScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    QtSettings settings;
    {
        ScopedEnv password(kDatabasePasswordVariable, QByteArray("Tr0ub4dor&3 é"));
        EXPECT_EQ(settings.databasePassword(), QStringLiteral("Tr0ub4dor&3 é"));
    }
    {
        ScopedEnv empty(kDatabasePasswordVariable, QByteArray());
        EXPECT_EQ(settings.databasePassword(), QStringLiteral("Px#05"));
    }
    {
        ScopedEnv unset(kDatabasePasswordVariable, std::nullopt);
        EXPECT_EQ(settings.databasePassword(), QStringLiteral("Px#05"));
    }
    EXPECT_STREQ(kDefaultDatabasePassword, "Px#05");
}

TEST(QtSettings, MakerHomePageFromEnvironmentElseDefault) {
    QtSettings settings;
    {
        ScopedEnv home(kMakerHomePageVariable, QByteArray("http://localhost:8080/maker"));
        EXPECT_EQ(settings.makerHomePage(), QStringLiteral("http://localhost:8080/maker"));
    }
    ScopedEnv unset(kMakerHomePageVariable, std::nullopt);
    EXPECT_EQ(settings.makerHomePage(), QStringLiteral("https://www.orrindale.com/"));
}

} // namespace
} // namespace px
