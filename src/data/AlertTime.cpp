#include "AlertTime.h"

#include "DataError.h"
#include "platform/Platform.h"
#include "platform/Regional.h"

namespace px {

QDateTime alertTime(const QString& dayText, const QString& startTime,
                    const QVariant& minutesBefore) {
    const std::optional<QDate> day = regional().parseShortDate(dayText);
    if (!day)
        throw DataError(QStringLiteral("'%1' is not a valid date.").arg(dayText));
    const std::optional<QTime> start = regional().parseTime(startTime);
    if (!start)
        throw DataError(QStringLiteral("'%1' is not a valid time.").arg(startTime));

    bool isNumber = false;
    const qint64 before = minutesBefore.isNull() ? 0 : minutesBefore.toLongLong(&isNumber);
    if (!minutesBefore.isNull() && !isNumber)
        throw DataError(
            QStringLiteral("'%1' is not a number of minutes.").arg(minutesBefore.toString()));
    if (before < 0)
        throw DataError(
            QStringLiteral("The alert cannot come %1 minutes before the event: the minutes "
                           "before must be 0 or more.")
                .arg(before));

    // Seconds typed with the start time are dropped: alerts are compared by the minute.
    const qint64 startMinute = start->hour() * 60 + start->minute();
    const qint64 alertMinute = startMinute - before;
    if (alertMinute < 0)
        throw DataError(QStringLiteral("An alert %1 minutes before %2 would fall before the "
                                       "event's day (%3). Choose at most %4 minutes.")
                            .arg(before)
                            .arg(startTime, dayText)
                            .arg(startMinute));
    return QDateTime(*day, QTime(int(alertMinute / 60), int(alertMinute % 60)));
}

} // namespace px
