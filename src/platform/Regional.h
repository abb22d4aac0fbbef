#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

namespace px {

// The user's regional formats: dates shown or stored as text, times typed as
// "9:30 AM", the decimal separator of percentages, the separator of digit groups in
// amounts typed ("5,000").
class Regional {
public:
    virtual ~Regional() = default;
    virtual QString formatShortDate(const QDate& date) = 0;
    virtual std::optional<QDate> parseShortDate(const QString& text) = 0;
    virtual QString formatLongTime(const QTime& time) = 0;
    // Accepts the user's time format with or without seconds ("9:30 AM", "09:30:00").
    virtual std::optional<QTime> parseTime(const QString& text) = 0;
    virtual QChar decimalSeparator() = 0;
    virtual QChar groupSeparator() = 0;
};

} // namespace px
