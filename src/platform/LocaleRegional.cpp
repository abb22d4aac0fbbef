#include "LocaleRegional.h"

#include <array>

namespace px {

namespace {

// Rewrites every year field ("yy" or "yyyy") outside quoted literals of a Qt date
// format so that it has `digits` digits.
QString withYearDigits(const QString& format, int digits) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        if (!quoted && c == QLatin1Char('y')) {
            qsizetype end = i;
            while (end < format.size() && format.at(end) == QLatin1Char('y'))
                ++end;
            const qsizetype run = end - i;
            result +=
                (run == 2 || run == 4) ? QString(digits, QLatin1Char('y')) : format.mid(i, run);
            i = end;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

// Removes the time-zone fields ("t" runs outside quoted literals) of a Qt time format,
// with the spacing that separated them from the rest.
QString withoutTimeZone(const QString& format) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        if (!quoted && c == QLatin1Char('t')) {
            while (i < format.size() && format.at(i) == QLatin1Char('t'))
                ++i;
            if (!result.isEmpty() && result.back().isSpace()) {
                while (!result.isEmpty() && result.back().isSpace())
                    result.chop(1);
            } else {
                while (i < format.size() && format.at(i).isSpace())
                    ++i;
            }
            continue;
        }
        result += c;
        ++i;
    }
    result.replace(QLatin1String("()"), QString());
    return result.trimmed();
}

} // namespace

LocaleRegional::LocaleRegional(const QLocale& locale)
    : locale_(locale),
      // Dates are stored as text and read back later, possibly decades on; a two-digit
      // year cannot tell 1926 from 2026, so the short date is always written with a
      // four-digit year ("3/14/2026" rather than the locale's "3/14/26").
      shortDateFormat_(withYearDigits(locale.dateFormat(QLocale::ShortFormat), 4)),
      twoDigitYearDateFormat_(withYearDigits(locale.dateFormat(QLocale::ShortFormat), 2)),
      longTimeFormat_(withoutTimeZone(locale.timeFormat(QLocale::LongFormat))) {}

QString LocaleRegional::formatShortDate(const QDate& date) {
    if (!date.isValid())
        return {};
    return locale_.toString(date, shortDateFormat_);
}

std::optional<QDate> LocaleRegional::parseShortDate(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;

    // A year of three digits or fewer is not the four-digit form ("3/14/202" is a typo,
    // not the year 202).
    const QDate full = locale_.toDate(trimmed, shortDateFormat_);
    if (full.isValid() && full.year() >= 1000)
        return full;

    // Qt reads a two-digit year as 19yy; move it into the window. (29 February of a
    // "00" year is rejected because 1900 was not a leap year: type it with four digits.)
    QDate shortYear = locale_.toDate(trimmed, twoDigitYearDateFormat_);
    if (!shortYear.isValid())
        return std::nullopt;
    if (shortYear.year() < kTwoDigitYearWindowStart)
        shortYear = shortYear.addYears(100);
    return shortYear;
}

QString LocaleRegional::formatLongTime(const QTime& time) {
    if (!time.isValid())
        return {};
    return locale_.toString(time, longTimeFormat_);
}

std::optional<QTime> LocaleRegional::parseTime(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;

    // The user's own formats first, then the common forms typed anywhere. AM and PM are
    // matched without regard to case by Qt.
    const std::array localeFormats{locale_.timeFormat(QLocale::ShortFormat), longTimeFormat_};
    for (const QString& format : localeFormats) {
        const QTime time = locale_.toTime(trimmed, format);
        if (time.isValid())
            return time;
    }
    static const std::array<QString, 5> commonFormats{
        QStringLiteral("h:mm AP"), QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mmAP"),
        QStringLiteral("H:mm"), QStringLiteral("H:mm:ss")};
    const QLocale c = QLocale::c();
    for (const QString& format : commonFormats) {
        QTime time = locale_.toTime(trimmed, format);
        if (!time.isValid())
            time = c.toTime(trimmed, format); // "AM"/"PM" where the locale has others
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

QChar LocaleRegional::decimalSeparator() {
    const QString point = locale_.decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

QChar LocaleRegional::groupSeparator() {
    const QString group = locale_.groupSeparator();
    return group.isEmpty() ? QLatin1Char(',') : group.at(0);
}

} // namespace px
