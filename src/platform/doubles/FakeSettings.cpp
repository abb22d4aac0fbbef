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

} // namespace px
