#include "FakeRegional.h"

namespace px {

FakeRegional::FakeRegional() : LocaleRegional(QLocale(QLocale::English, QLocale::UnitedStates)) {}

QChar FakeRegional::decimalSeparator() {
    return decimalSeparatorOverride.value_or(LocaleRegional::decimalSeparator());
}

} // namespace px
