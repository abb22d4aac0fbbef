#include "Reminders.h"

#include "data/DataSet.h"
#include "data/DateTimes.h"

#include <QByteArrayView>

namespace px {

bool reminderFlagSet(std::optional<QByteArrayView> stored) {
    if (!stored || stored->size() != 4)
        return false;
    static constexpr char kTrue[] = "true";
    for (qsizetype i = 0; i < 4; ++i) {
        char c = (*stored)[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != kTrue[i])
            return false;
    }
    return true;
}

bool fallsOnToday(const QDate& stored, const QDate& today) {
    return stored.isValid() && today.isValid() && stored.month() == today.month() &&
           stored.day() == today.day();
}

namespace {

QString textOrEmpty(std::optional<QByteArrayView> text) {
    return text ? QString::fromUtf8(*text) : QString();
}

} // namespace

std::vector<Reminder> buildReminders(DataSet& contacts, const QDate& today) {
    std::vector<Reminder> reminders;
    contacts.checkBrowseMode();
    const int n = contacts.recordCount();
    if (n == 0)
        return reminders;

    const int birthdayFlag = contacts.fieldHandle(QStringLiteral("Breminder"));
    const int anniversaryFlag = contacts.fieldHandle(QStringLiteral("Areminder"));
    const int name = contacts.fieldHandle(QStringLiteral("Name"));
    const int type = contacts.fieldHandle(QStringLiteral("PersonType"));
    const int mobile = contacts.fieldHandle(QStringLiteral("Mobile"));
    const int email = contacts.fieldHandle(QStringLiteral("Email1"));
    const int birthday = contacts.fieldHandle(QStringLiteral("Birthday"));
    const int anniversary = contacts.fieldHandle(QStringLiteral("Anniversary"));

    // The rows are read where they stand: moving record by record would make every
    // control bound to the data set follow each move. The flags are plain text and
    // cheap to test, so a date is read only for a contact whose flag is set, and only
    // its day is made of it.
    QByteArray scratch;
    const auto due = [&](int row, int flag, int dateField) {
        if (!reminderFlagSet(contacts.utf8At(row, flag, scratch)))
            return false;
        const std::optional<double> days = contacts.numberAt(row, dateField);
        return days && fallsOnToday(dateOfDays(*days), today);
    };
    const auto add = [&](int row, const char* event) {
        Reminder r;
        r.name = textOrEmpty(contacts.utf8At(row, name, scratch));
        r.type = textOrEmpty(contacts.utf8At(row, type, scratch));
        r.event = QString::fromLatin1(event);
        r.mobile = textOrEmpty(contacts.utf8At(row, mobile, scratch));
        r.email = textOrEmpty(contacts.utf8At(row, email, scratch));
        reminders.push_back(std::move(r));
    };
    for (int row = 0; row < n; ++row) {
        if (due(row, birthdayFlag, birthday))
            add(row, kBirthdayEvent);
        if (due(row, anniversaryFlag, anniversary))
            add(row, kAnniversaryEvent);
    }
    contacts.first();
    return reminders;
}

} // namespace px
