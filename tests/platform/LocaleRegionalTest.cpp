/*
 * Checks LocaleRegional, which reads and writes times, dates and number separators after a
 * QLocale. It also checks FakeRegional, which answers with United States conventions unless a test
 * overrides its separators. Time parsing is tested through a table, date and time formats against
 * the exact patterns expected per locale, and both through round trips of formatting and then
 * parsing back.
 */
#include "platform/LocaleRegional.h"

#include "QtPrinters.h"
#include "platform/doubles/FakeRegional.h"

#include <gtest/gtest.h>

namespace px {
namespace {

// Most tests use this locale: month-first dates, a twelve-hour clock, dot decimals and comma
// groups.
const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);

struct TimeCase {
    const char* text;
    std::optional<QTime> expected;
};

TEST(LocaleRegional, ParsesTypedTimesAndRejectsTheRest) {
    LocaleRegional regional(kUnitedStates);
    // Accepted are an AM or PM suffix in any letter case with or without a space, a 24-hour clock,
    // optional seconds and surrounding blanks, with 12 AM as midnight and 12 PM as noon. Hours
    // past 23, minutes past 59, a lone hour, an unknown suffix and blank text all give
    // std::nullopt.
    const TimeCase cases[] = {
        {"9:30 AM", QTime(9, 30)},
        {"9:30 pm", QTime(21, 30)},
        {"9:30 Pm", QTime(21, 30)},
        {"09:30", QTime(9, 30)},
        {"9:30", QTime(9, 30)},
        {"21:30:15", QTime(21, 30, 15)},
        {"9:30:15 PM", QTime(21, 30, 15)},
        {"9:30AM", QTime(9, 30)},
        {"  7:05 am  ", QTime(7, 5)},
        {"12:00 AM", QTime(0, 0)},
        {"12:00 PM", QTime(12, 0)},
        {"0:00", QTime(0, 0)},
        {"23:59:59", QTime(23, 59, 59)},
        {"25:00", std::nullopt},
        {"9:60", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"9:30 XM", std::nullopt},
        {"9", std::nullopt},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(regional.parseTime(QString::fromUtf8(c.text)), c.expected);
    }
}

TEST(LocaleRegional, LongTimeHasSecondsAndNoTimeZone) {
    LocaleRegional regional(kUnitedStates);
    // The pattern keeps seconds, so 17:45:09 survives formatting and parsing back unchanged.
    EXPECT_EQ(regional.longTimeFormat(), QStringLiteral("h:mm:ss AP"));
    EXPECT_EQ(regional.formatLongTime(QTime(21, 30, 15)), QStringLiteral("9:30:15 PM"));
    EXPECT_EQ(regional.formatLongTime(QTime(0, 5, 0)), QStringLiteral("12:05:00 AM"));
    EXPECT_EQ(regional.parseTime(regional.formatLongTime(QTime(17, 45, 9))), QTime(17, 45, 9));
    // A zone written before the time goes too.
    EXPECT_EQ(LocaleRegional(QLocale(QLocale::Chinese, QLocale::China)).longTimeFormat(),
              QStringLiteral("HH:mm:ss"));
}

TEST(LocaleRegional, ShortDateAlwaysHasFourDigitYearsAndRoundTrips) {
    LocaleRegional regional(kUnitedStates);
    // Whatever year width the locale writes, the short format uses yyyy, so 1901 and 2099
    // round-trip even though they lie outside the two-digit window tested below.
    EXPECT_EQ(regional.shortDateFormat(), QStringLiteral("M/d/yyyy"));
    EXPECT_EQ(regional.formatShortDate(QDate(2026, 3, 14)), QStringLiteral("3/14/2026"));
    EXPECT_EQ(regional.formatShortDate(QDate(1999, 12, 31)), QStringLiteral("12/31/1999"));
    // An invalid date formats to an empty string.
    EXPECT_EQ(regional.formatShortDate(QDate()), QString());
    for (const QDate& date : {QDate(1901, 7, 4), QDate(1930, 1, 1), QDate(2000, 2, 29),
                              QDate(2026, 3, 14), QDate(2099, 12, 31)}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(regional.parseShortDate(regional.formatShortDate(date)), date);
    }

    LocaleRegional german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.shortDateFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(german.formatShortDate(QDate(2026, 3, 4)), QStringLiteral("04.03.2026"));
    EXPECT_EQ(german.parseShortDate(QStringLiteral("04.03.2026")), QDate(2026, 3, 4));
    // The dots and spaces of this locale's pattern stay as literals around the fields.
    EXPECT_EQ(LocaleRegional(QLocale(QLocale::Korean, QLocale::SouthKorea)).shortDateFormat(),
              QStringLiteral("yyyy. M. d."));
}

TEST(LocaleRegional, TwoDigitYearsFallInTheWindow1930To2029) {
    LocaleRegional regional(kUnitedStates);
    // Parsing also takes the two-digit form of the same pattern: years 30 to 99 become 1930 to
    // 1999 and 00 to 29 become 2000 to 2029, so "1/1/30" is 1930 and "12/31/29" is 2029.
    EXPECT_EQ(regional.twoDigitYearDateFormat(), QStringLiteral("M/d/yy"));
    EXPECT_EQ(regional.parseShortDate(QStringLiteral("3/14/26")), QDate(2026, 3, 14));
    EXPECT_EQ(regional.parseShortDate(QStringLiteral(" 12/31/99 ")), QDate(1999, 12, 31));
    EXPECT_EQ(regional.parseShortDate(QStringLiteral("1/1/30")), QDate(1930, 1, 1));
    EXPECT_EQ(regional.parseShortDate(QStringLiteral("12/31/29")), QDate(2029, 12, 31));
    EXPECT_EQ(regional.parseShortDate(QStringLiteral("2/29/24")), QDate(2024, 2, 29));

    // Day and month must make a real date, so 2/29 is accepted for 2024 and refused for 2026. A
    // three-digit year, ISO order and blank text are refused too.
    EXPECT_EQ(regional.parseShortDate(QStringLiteral("13/1/2026")), std::nullopt);
    EXPECT_EQ(regional.parseShortDate(QStringLiteral("2/29/2026")), std::nullopt);
    EXPECT_EQ(regional.parseShortDate(QStringLiteral("3/14/202")), std::nullopt);
    EXPECT_EQ(regional.parseShortDate(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(regional.parseShortDate(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(regional.parseShortDate(QStringLiteral("2026-03-14")), std::nullopt);

    // A locale that writes four digits itself still takes two.
    LocaleRegional french(QLocale(QLocale::French, QLocale::France));
    // The same window applies, so "26" is read as 2026.
    EXPECT_EQ(french.parseShortDate(QStringLiteral("14/03/26")), QDate(2026, 3, 14));
}

TEST(LocaleRegional, DecimalSeparatorComesFromTheLocaleOrTheOverride) {
    EXPECT_EQ(LocaleRegional(kUnitedStates).decimalSeparator(), QLatin1Char('.'));
    EXPECT_EQ(LocaleRegional(QLocale(QLocale::German, QLocale::Germany)).decimalSeparator(),
              QLatin1Char(','));

    // FakeRegional needs no locale; with no override it answers as the United States locale does,
    // down to its short date format.
    FakeRegional fake;
    EXPECT_EQ(fake.decimalSeparator(), QLatin1Char('.'));
    EXPECT_EQ(fake.formatShortDate(QDate(2026, 3, 14)), QStringLiteral("3/14/2026"));
    // Setting the public override changes the separator returned from then on.
    fake.decimalSeparatorOverride = QLatin1Char(',');
    EXPECT_EQ(fake.decimalSeparator(), QLatin1Char(','));
}

TEST(LocaleRegional, GroupSeparatorComesFromTheLocaleOrTheOverride) {
    EXPECT_EQ(LocaleRegional(kUnitedStates).groupSeparator(), QLatin1Char(','));
    EXPECT_EQ(LocaleRegional(QLocale(QLocale::German, QLocale::Germany)).groupSeparator(),
              QLatin1Char('.'));

    FakeRegional fake;
    EXPECT_EQ(fake.groupSeparator(), QLatin1Char(','));
    fake.groupSeparatorOverride = QLatin1Char('.');
    EXPECT_EQ(fake.groupSeparator(), QLatin1Char('.'));
}

} // namespace
} // namespace px
