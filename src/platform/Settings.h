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
};

} // namespace px
