/*
 * Answers with fixed English (United States) formats, each override field, when set, replacing
 * what LocaleRegional would give for that separator or the short date.
 */
#include "FakeRegional.h"

namespace px {

FakeRegional::FakeRegional() : LocaleRegional(QLocale(QLocale::English, QLocale::UnitedStates)) {}

QChar FakeRegional::decimalSeparator() {
    return decimalSeparatorOverride.value_or(LocaleRegional::decimalSeparator());
}

QChar FakeRegional::groupSeparator() {
    return groupSeparatorOverride.value_or(LocaleRegional::groupSeparator());
}

QString FakeRegional::formatShortDate(const QDate& date) {
    // The set format is applied through the same United States locale, so month names stay
    // English.
    if (shortDateFormatOverride)
        return locale().toString(date, *shortDateFormatOverride);
    return LocaleRegional::formatShortDate(date);
}

} // namespace px
