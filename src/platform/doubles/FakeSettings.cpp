#include "FakeSettings.h"

namespace px {

QString FakeSettings::databasePassword() {
    return password;
}

QString FakeSettings::makerHomePage() {
    return makerHome;
}

} // namespace px
