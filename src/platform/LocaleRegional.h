#pragma once

#include "Regional.h"

#include <QLocale>

namespace px {

// Two-digit years typed by the user are read inside this hundred-year window:
// 30..99 are 1930..1999 and 00..29 are 2000..2029.
inline constexpr int kTwoDigitYearWindowStart = 1930;

// Regional formats taken from one QLocale. The Qt service wraps the system locale;
// the test double pins a fixed one.
class LocaleRegional : public Regional {
public:
    explicit LocaleRegional(const QLocale& locale);

    QString formatShortDate(const QDate& date) override;
    std::optional<QDate> parseShortDate(const QString& text) override;
    QString formatLongTime(const QTime& time) override;
    std::optional<QTime> parseTime(const QString& text) override;
    QChar decimalSeparator() override;
    QChar groupSeparator() override;

    const QLocale& locale() const { return locale_; }
    // The locale's short date format with a four-digit year ("M/d/yyyy" for en_US).
    const QString& shortDateFormat() const { return shortDateFormat_; }
    // The same with a two-digit year ("M/d/yy"), accepted when parsing only.
    const QString& twoDigitYearDateFormat() const { return twoDigitYearDateFormat_; }
    // The locale's long time format without the time zone ("h:mm:ss AP" for en_US).
    const QString& longTimeFormat() const { return longTimeFormat_; }

private:
    QLocale locale_;
    QString shortDateFormat_;
    QString twoDigitYearDateFormat_;
    QString longTimeFormat_;
};

} // namespace px
