#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace px {

class DataSet;

// The start and end times the events grid offers: every half hour from "6:00 AM" to
// "11:30 PM" (36 times). Other times can still be typed.
QStringList eventTimeChoices();

// The minutes before an event that the grid offers for its alert: "0" to "180" (12
// values). Other numbers can still be typed.
QStringList alertMinuteChoices();

// How a day is keyed in CalendarDays.Day: its date as text in the user's short date
// format. A different format gives another text, and so another row, for the same date.
QString calendarDayText(const QDate& date);

// Makes `date` the current row of `days` (CalendarDays), adding its row when there is
// none. The add is simply tried: the database refuses a second row with the same text,
// and the refusal is not an error here; the existing row is found instead. Every day
// selected therefore has its row, whether or not an event is ever planned on it.
// An event of the day being left that cannot be saved stops the selection with its
// error, and the current day stays. Returns the day's text.
QString selectCalendarDay(DataSet& days, const QDate& date);

} // namespace px
