/*
 * Checks how QtSettings resolves the database password, maker home page and database server from
 * environment variables, falling back to a built-in default or to the settings file. ScopedEnv
 * sets or clears one variable for its block and puts it back afterwards, so each block sees a
 * single environment state. One QtSettings object is read across all blocks, so the values are
 * looked up on each call rather than fixed when it is built.
 */
#include "platform/QtSettings.h"

#include "QtPrinters.h"
#include "ScopedEnv.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
        // The non-ASCII letter checks that the variable's bytes come back as the same text, not
        // mangled byte by byte.
        EXPECT_EQ(settings.databasePassword(), QStringLiteral("Tr0ub4dor&3 é"));
    }
    {
        ScopedEnv empty(kDatabasePasswordVariable, QByteArray());
        // An empty variable is treated like an unset one and gives the built-in default.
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

// The server comes from the environment first, then from the settings file in the
// user's configuration folder; neither means the database file.
TEST(QtSettings, DatabaseServerFromEnvironmentElseSettingsFile) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    // Pointing XDG_CONFIG_HOME at a fresh temporary folder keeps the user's own settings file out
    // of the test.
    ScopedEnv home("XDG_CONFIG_HOME", config.path().toUtf8());
    QtSettings settings;
    ScopedEnv unset(kDatabaseServerVariable, std::nullopt);
    // With no variable and no file, the server is an empty string.
    EXPECT_EQ(settings.databaseServer(), QString());

    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("pellucor")));
    QFile file(config.filePath(QStringLiteral("pellucor/pellucor.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The value is written quoted and must be read back without the quotes, with its '?' and '='
    // kept as they are.
    file.write("[Database]\nServer=\"postgresql://sales.example/pellucor?sslmode=verify-full\"\n");
    file.close();
    // The file was written after settings was constructed, yet its value is seen, so the file is
    // read on each call.
    EXPECT_EQ(settings.databaseServer(),
              QStringLiteral("postgresql://sales.example/pellucor?sslmode=verify-full"));
    {
        ScopedEnv server(kDatabaseServerVariable, QByteArray("host=/run/postgresql dbname=team"));
        EXPECT_EQ(settings.databaseServer(), QStringLiteral("host=/run/postgresql dbname=team"));
    }
    {
        // An empty variable does not override the file; the file's value still wins.
        ScopedEnv empty(kDatabaseServerVariable, QByteArray());
        EXPECT_EQ(settings.databaseServer(),
                  QStringLiteral("postgresql://sales.example/pellucor?sslmode=verify-full"));
    }
}

} // namespace
} // namespace px
