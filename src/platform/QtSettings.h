#pragma once

#include "Settings.h"

namespace px {

// The password of a database nobody has given another one.
inline constexpr const char* kDefaultDatabasePassword = "Px#05";
// The maker's home page unless the environment names another.
inline constexpr const char* kDefaultMakerHomePage = "https://www.orrindale.com/";
// The maker's e-mail address unless the environment names another.
inline constexpr const char* kDefaultMakerEmail = "info@orrindale.com";
// The code page of imported files from programs that write neither UTF-8 nor UTF-16.
inline constexpr const char* kDefaultLegacyCodePage = "Windows-1252";

// Environment variables that override the settings.
inline constexpr const char* kDatabasePasswordVariable = "PELLUCOR_DB_PASSWORD";
inline constexpr const char* kMakerHomePageVariable = "PELLUCOR_MAKER_HOME";
inline constexpr const char* kMakerEmailVariable = "PELLUCOR_MAKER_EMAIL";
inline constexpr const char* kLegacyCodePageVariable = "PELLUCOR_LEGACY_CODE_PAGE";
inline constexpr const char* kDatabaseServerVariable = "PELLUCOR_DATABASE";
// The key of the server in the settings file (<config>/pellucor/pellucor.conf).
inline constexpr const char* kDatabaseServerKey = "Database/Server";

// Where the database password lives in the desktop keyring (when built with QtKeychain).
inline constexpr const char* kKeychainService = "Pellucor";
inline constexpr const char* kKeychainPasswordKey = "database-password";
// A server's password is kept under this prefix and the server's connection string.
inline constexpr const char* kKeychainServerPasswordPrefix = "server-password:";

// Settings from the environment and the desktop keyring.
//
// databasePassword(): PELLUCOR_DB_PASSWORD when set and not empty; else, when built with
// QtKeychain and a D-Bus session is available, the keyring entry (waiting at most two
// seconds in a local event loop); else kDefaultDatabasePassword.
// makerHomePage(): PELLUCOR_MAKER_HOME when set and not empty; else kDefaultMakerHomePage.
// makerEmail(): PELLUCOR_MAKER_EMAIL when set and not empty; else kDefaultMakerEmail.
// legacyCodePage(): PELLUCOR_LEGACY_CODE_PAGE when set and not empty; else
// kDefaultLegacyCodePage.
// databaseServer(): PELLUCOR_DATABASE when set and not empty; else Database/Server of
// the settings file; else empty (the database file).
// serverPassword() and keepServerPassword(): the keyring entry of that server, when
// built with QtKeychain and a D-Bus session is available.
class QtSettings final : public Settings {
public:
    QString databasePassword() override;
    QString makerHomePage() override;
    QString makerEmail() override;
    QString legacyCodePage() override;
    QString databaseServer() override;
    QString serverPassword(const QString& server) override;
    bool keepServerPassword(const QString& server, const QString& password) override;
};

} // namespace px
