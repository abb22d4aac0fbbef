/*
 * Checks the parts of an alert and works out its moment. alertTime parses the day and start time
 * through the regional formats, reads the minutes through alertMinutesBefore and subtracts them
 * within the same day. The first bad value throws a DataError.
 */
#include "AlertTime.h"

#include "DataError.h"
#include "platform/Platform.h"
#include "platform/Regional.h"

namespace px {

qint64 alertMinutesBefore(const QVariant& minutesBefore) {
    if (minutesBefore.isNull())
        return 0;
    bool isNumber = false;
    // Any value that QVariant converts to a whole number passes, so the text "15" counts as 15.
    const qint64 before = minutesBefore.toLongLong(&isNumber);
    if (!isNumber)
        throw DataError(
            QStringLiteral("'%1' is not a number of minutes.").arg(minutesBefore.toString()));
    if (before < 0)
        throw DataError(
            QStringLiteral("The alert cannot come %1 minutes before the event: the minutes "
                           "before must be 0 or more.")
                .arg(before));
    return before;
}

QDateTime alertTime(const QString& dayText, const QString& startTime,
                    const QVariant& minutesBefore) {
    const std::optional<QDate> day = regional().parseShortDate(dayText);
    if (!day)
        throw DataError(QStringLiteral("'%1' is not a valid date.").arg(dayText));
    const std::optional<QTime> start = regional().parseTime(startTime);
    if (!start)
        throw DataError(QStringLiteral("'%1' is not a valid time.").arg(startTime));

    const qint64 before = alertMinutesBefore(minutesBefore);

    // Seconds typed with the start time are dropped: alerts are compared by the minute.
    const qint64 startMinute = start->hour() * 60 + start->minute();
    // Example: a 9:30 start is minute 570. Taking 30 minutes off gives 540, which is 9:00 on the
    // same day. Taking 600 off gives -30, which is refused with "Choose at most 570 minutes".
    const qint64 alertMinute = startMinute - before;
    if (alertMinute < 0)
        throw DataError(QStringLiteral("An alert %1 minutes before %2 would fall before the "
                                       "event's day (%3). Choose at most %4 minutes.")
                            .arg(before)
                            .arg(startTime, dayText)
                            .arg(startMinute));
    // alertMinute lies between 0 and startMinute, at most 1439, so the hour and minute always make
    // a valid time.
    return QDateTime(*day, QTime(int(alertMinute / 60), int(alertMinute % 60)));
}

} // namespace px
