/*
 * Returns settings from public fields and keeps server passwords in an in-memory map unless
 * hasKeyring is off.
 */
#include "FakeSettings.h"

namespace px {

QString FakeSettings::databasePassword() {
    return password;
}

QString FakeSettings::makerHomePage() {
    return makerHome;
}

QString FakeSettings::makerEmail() {
    return makerMail;
}

QString FakeSettings::legacyCodePage() {
    return codePage;
}

QString FakeSettings::databaseServer() {
    return server;
}

QString FakeSettings::serverPassword(const QString& server) {
    const auto kept = keyring.find(server);
    // An unknown server gives a null QString rather than an error.
    return kept == keyring.end() ? QString() : kept->second;
}

bool FakeSettings::keepServerPassword(const QString& server, const QString& password) {
    // A refused keep leaves the map alone, so lookups still give the earlier password or none.
    if (!hasKeyring)
        return false;
    keyring[server] = password;
    return true;
}

} // namespace px
