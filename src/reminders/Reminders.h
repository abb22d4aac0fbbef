#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class QByteArrayView;

namespace px {

class DataSet;

// One row of the day's reminders: whose date it is and which date.
struct Reminder {
    QString name;
    QString type;   // PersonType; empty when null
    QString event;  // "Birthday" or "Anniversary"
    QString mobile; // empty when null or empty
    QString email;  // Email1; empty when null or empty
    friend bool operator==(const Reminder&, const Reminder&) = default;
};

inline constexpr const char* kBirthdayEvent = "Birthday";
inline constexpr const char* kAnniversaryEvent = "Anniversary";

// Whether a stored reminder flag (Breminder, Areminder) is set: only the text "TRUE", in
// any letter case and without blanks around it. "FALSE", null, empty or anything else
// leaves the reminder off.
bool reminderFlagSet(std::optional<QByteArrayView> stored);

// Whether a stored date falls on today's month and day, whatever its year. A 29 February
// date matches only on a 29 February.
bool fallsOnToday(const QDate& stored, const QDate& today);

// The day's birthdays and anniversaries among the contacts of the data set, in its order,
// a contact's birthday before its anniversary. The data set is scanned where it stands
// and left on its first record (when it has one): the caller's current contact becomes
// the first. Whose contacts these are (one company's or everyone's) is the data set's
// business.
std::vector<Reminder> buildReminders(DataSet& contacts, const QDate& today);

} // namespace px
