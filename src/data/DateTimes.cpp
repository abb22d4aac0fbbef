#include "DateTimes.h"

#include <cmath>

namespace px {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

double toDays(const QDate& date) {
    return static_cast<double>(kEpoch.daysTo(date));
}

double toDays(const QDateTime& moment) {
    const double day = toDays(moment.date());
    return day + moment.time().msecsSinceStartOfDay() / kMsPerDay;
}

QDateTime fromDays(double days) {
    // Round to the millisecond first so that 9:15 stored as 0.38541666... reads back as
    // 9:15:00.000 and not 9:14:59.999.
    const qint64 ms = std::llround(days * kMsPerDay);
    qint64 wholeDays = ms / 86400000;
    qint64 rest = ms % 86400000;
    if (rest < 0) {
        rest += 86400000;
        --wholeDays;
    }
    return QDateTime(kEpoch.addDays(wholeDays), QTime::fromMSecsSinceStartOfDay(int(rest)));
}

QDate dateOfDays(double days) {
    // The same rounding as fromDays, so both name the same day.
    const qint64 ms = std::llround(days * kMsPerDay);
    qint64 wholeDays = ms / 86400000;
    if (ms % 86400000 < 0)
        --wholeDays;
    return kEpoch.addDays(wholeDays);
}

qint64 wholeMinutes(double days) {
    const qint64 ms = std::llround(days * kMsPerDay);
    return ms >= 0 ? ms / 60000 : -((-ms + 59999) / 60000);
}

} // namespace px
