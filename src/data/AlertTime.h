#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace px {

// The minutes an alert comes before its event: null counts as 0; a negative or
// non-numeric value is refused with a DataError quoting it.
qint64 alertMinutesBefore(const QVariant& minutesBefore);

// When a calendar event's alert goes off: the start moment (the day and the start time
// typed as "9:30 AM") less the minutes before it, to the whole minute. The alert must
// fall on the event's own day; anything else is refused with a DataError quoting the
// bad value.
QDateTime alertTime(const QString& dayText, const QString& startTime,
                    const QVariant& minutesBefore);

} // namespace px
