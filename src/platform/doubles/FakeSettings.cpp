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

} // namespace px
