#pragma once

#include <QString>

namespace px {

// Values that can change without building again. The database password is a secret:
// it is handed to the connection and to nothing else, never shown or logged.
class Settings {
public:
    virtual ~Settings() = default;
    virtual QString databasePassword() = 0;
    // The maker's home page: opened outside the help window, hint of the logo.
    virtual QString makerHomePage() = 0;
    // The maker's e-mail address, without "mailto:".
    virtual QString makerEmail() = 0;
    // The 8-bit code page of imported files that are neither UTF-8 nor UTF-16, by the
    // name Qt knows it ("Windows-1252", "Windows-1250").
    virtual QString legacyCodePage() = 0;

    // The database server both programs work on, as a libpq connection string or URI;
    // empty for the database file. It never holds a password.
    virtual QString databaseServer() = 0;
    // The password kept for that server's login, when the server asked for one that
    // libpq's own sources did not give; empty when none is kept. A secret, as above.
    virtual QString serverPassword(const QString& server) = 0;
    // Keeps it in the desktop keyring for the next start (and for Beaconet); never in a
    // file. False when there is no keyring to keep it in.
    virtual bool keepServerPassword(const QString& server, const QString& password) = 0;
};

} // namespace px
