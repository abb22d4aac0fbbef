/*
 * Checks readOrderValue against a table of typed texts, each paired with the group and decimal
 * separators in force and with either the value expected or the refusal expected. Every case runs
 * through the one parameterized test. An empty refusal means the text must read to the given
 * value, and blank text reads as no value rather than as an error. A non-empty refusal means a
 * DataError must be thrown whose message is that text with the trimmed input in place of %1.
 */
#include "planner/OrderValue.h"

#include "QtPrinters.h"
#include "data/DataError.h"

#include <gtest/gtest.h>
#include <optional>

namespace px {
namespace {

const QString NotWhole = QStringLiteral(
    "'%1' is not a whole number. The expected order value is typed with digits only, for "
    "example 5000.");
const QString Decimals =
    QStringLiteral("'%1' has decimals. The expected order value is a whole number, for example "
                   "5000.");
const QString Negative = QStringLiteral("'%1' is negative. The expected order value is 0 or more.");
const QString TooLarge =
    QStringLiteral("'%1' is too large. The expected order value is at most 2147483647.");

// A case counts as refused exactly when refusal is non-empty; value stays unset for refusals and
// for blank text.
struct Case {
    const char16_t* typed;
    QChar group;
    QChar decimal;
    std::optional<qint64> value; // when read
    QString refusal = {};        // the message, %1 standing for the trimmed text
};

const QChar Comma = QLatin1Char(',');
const QChar Dot = QLatin1Char('.');
const QChar NarrowNoBreakSpace = QChar(0x202F);

class OrderValueTest : public ::testing::TestWithParam<Case> {};

TEST_P(OrderValueTest, ReadsWholeNumbersAndRefusesEverythingElseWithItsReason) {
    const Case& c = GetParam();
    const QString typed = QString::fromUtf16(c.typed);
    if (c.refusal.isEmpty()) {
        EXPECT_EQ(readOrderValue(typed, c.group, c.decimal), c.value) << typed.toStdString();
        return;
    }
    // Reaching ADD_FAILURE means nothing was thrown; an exception other than DataError escapes and
    // gtest fails the test for it as well.
    try {
        readOrderValue(typed, c.group, c.decimal);
        ADD_FAILURE() << "'" << typed.toStdString() << "' was read";
    } catch (const DataError& e) {
        // The message quotes the trimmed text, so " -5,000 " is reported as '-5,000'.
        EXPECT_EQ(e.message(), c.refusal.arg(typed.trimmed()));
    }
}

// Each group after the first must hold exactly three digits, so "50,00", "5,0000" and ",500" are
// not whole, and "5.5" with dot grouping is not whole either. A dot in the decimal role is
// reported as decimals, as in "5.000" with comma grouping. A sign outranks decimals, so "-0.5" is
// reported negative. Anything past 2147483647, the largest 32-bit signed integer, is too large
// however many digits it has.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderValueTest,
    ::testing::Values(
        // Read.
        Case{u"5000", Comma, Dot, 5000}, Case{u"  5000 ", Comma, Dot, 5000},
        Case{u"5,000", Comma, Dot, 5000}, Case{u"1,234,567", Comma, Dot, 1234567},
        Case{u"0", Comma, Dot, 0}, Case{u"007", Comma, Dot, 7},
        Case{u"2147483647", Comma, Dot, 2147483647}, Case{u"2,147,483,647", Comma, Dot, 2147483647},
        Case{u"", Comma, Dot, std::nullopt}, Case{u"   ", Comma, Dot, std::nullopt},
        // Where the dot groups digits and the comma is the decimal separator.
        Case{u"5.000", Dot, Comma, 5000}, Case{u"12.345.678", Dot, Comma, 12345678},
        // Where a no-break space groups them, the space typed does too.
        Case{u"5 000", NarrowNoBreakSpace, Comma, 5000},
        Case{u"5\u202F000", NarrowNoBreakSpace, Comma, 5000},
        // Refused.
        Case{u"5k", Comma, Dot, {}, NotWhole}, Case{u"abc", Comma, Dot, {}, NotWhole},
        Case{u"1e3", Comma, Dot, {}, NotWhole}, Case{u"+5", Comma, Dot, {}, NotWhole},
        Case{u"-", Comma, Dot, {}, NotWhole}, Case{u"50,00", Comma, Dot, {}, NotWhole},
        Case{u"5,0000", Comma, Dot, {}, NotWhole}, Case{u",500", Comma, Dot, {}, NotWhole},
        Case{u"5,,000", Comma, Dot, {}, NotWhole}, Case{u"5 000", Comma, Dot, {}, NotWhole},
        Case{u"5.5", Dot, Comma, {}, NotWhole}, Case{u"5.5", Comma, Dot, {}, Decimals},
        Case{u"5.000", Comma, Dot, {}, Decimals}, Case{u"5,000.00", Comma, Dot, {}, Decimals},
        Case{u".5", Comma, Dot, {}, Decimals}, Case{u"5,5", Dot, Comma, {}, Decimals},
        Case{u"-5", Comma, Dot, {}, Negative}, Case{u" -5,000 ", Comma, Dot, {}, Negative},
        Case{u"\u22125", Comma, Dot, {}, Negative}, Case{u"-0.5", Comma, Dot, {}, Negative},
        Case{u"2147483648", Comma, Dot, {}, TooLarge},
        Case{u"3,000,000,000", Comma, Dot, {}, TooLarge},
        Case{u"99999999999999999999999", Comma, Dot, {}, TooLarge}));

} // namespace
} // namespace px
