#pragma once

#include <QDateTime>

namespace px {

// Date-times are stored as days since 30 December 1899, the time of day being the
// fraction of a day. These helpers are the only place that knows the encoding.
double toDays(const QDateTime& moment);
double toDays(const QDate& date);
QDateTime fromDays(double days);
// The day of a stored date-time, without building a date-time: for passes over many rows.
QDate dateOfDays(double days);

// The moment cut to whole minutes, for comparing alert times: two stored values that
// name the same minute compare equal even when their fractions differ in the last bits.
qint64 wholeMinutes(double days);

} // namespace px
