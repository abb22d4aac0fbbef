#include "FakeRegional.h"

namespace px {

FakeRegional::FakeRegional() : LocaleRegional(QLocale(QLocale::English, QLocale::UnitedStates)) {}

QChar FakeRegional::decimalSeparator() {
    return decimalSeparatorOverride.value_or(LocaleRegional::decimalSeparator());
}

QString FakeRegional::formatShortDate(const QDate& date) {
    if (shortDateFormatOverride)
        return locale().toString(date, *shortDateFormatOverride);
    return LocaleRegional::formatShortDate(date);
}

} // namespace px
