#include "CalendarDays.h"

#include "data/DataError.h"
#include "data/DataSet.h"
#include "platform/Platform.h"
#include "platform/Regional.h"

namespace px {

QStringList eventTimeChoices() {
    // Written out rather than formatted: these are the texts stored in StartTime and
    // EndTime, whatever the user's time format.
    QStringList times;
    for (int halfHour = 12; halfHour < 48; ++halfHour) {
        const int hour = halfHour / 2;
        const int shown = hour % 12 == 0 ? 12 : hour % 12;
        times << QStringLiteral("%1:%2 %3")
                     .arg(shown)
                     .arg(halfHour % 2 ? QStringLiteral("30") : QStringLiteral("00"))
                     .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    return times;
}

QStringList alertMinuteChoices() {
    return {QStringLiteral("0"),  QStringLiteral("5"),   QStringLiteral("10"),
            QStringLiteral("15"), QStringLiteral("20"),  QStringLiteral("25"),
            QStringLiteral("30"), QStringLiteral("45"),  QStringLiteral("60"),
            QStringLiteral("90"), QStringLiteral("120"), QStringLiteral("180")};
}

QString calendarDayText(const QDate& date) {
    return regional().formatShortDate(date);
}

QString selectCalendarDay(DataSet& days, const QDate& date) {
    const QString text = calendarDayText(date);
    const QString dayField = QStringLiteral("Day");
    // Settled before the add is tried, so that an event that cannot be saved reaches the
    // user with its own error instead of passing for a refused duplicate.
    days.checkBrowseMode();
    try {
        days.insert();
        days.setValue(dayField, text);
        days.post();
        days.refresh();
    } catch (const DataError&) {
        days.cancel();
        days.locate({dayField}, {text});
    } catch (const Abort&) {
        days.cancel();
        days.locate({dayField}, {text});
    }
    return text;
}

} // namespace px
