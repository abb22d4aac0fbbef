/*
 * Tests how reminders are worked out. reminderFlagSet decides whether a stored flag counts as on.
 * fallsOnToday compares a stored date with today by month and day only. buildReminders walks a
 * contact data set and emits a Reminder for each birthday or anniversary whose flag is on and
 * whose date falls today. The fixture writes contacts into a real database and opens the data
 * module over them, so each case goes through the same reads as the program.
 */
#include "reminders/Reminders.h"

#include "RemindersFixture.h"
#include "alerts/BeaconetData.h"
#include "data/DataSet.h"

#include <QByteArray>
#include <QByteArrayView>

namespace px {

// How a failed test prints a reminder.
void PrintTo(const Reminder& r, std::ostream* out) {
    *out << "{" << r.name.toStdString() << ", " << r.type.toStdString() << ", "
         << r.event.toStdString() << ", " << r.mobile.toStdString() << ", " << r.email.toStdString()
         << "}";
}

namespace {

const QDate Today(2026, 3, 14);

// The event comes second here but third in Reminder, after the type, so calls can leave off type,
// mobile and email, which default to empty.
Reminder row(const char* name, const char* event, const char* type = "", const char* mobile = "",
             const char* email = "") {
    return {QString::fromUtf8(name), QString::fromUtf8(type), QString::fromLatin1(event),
            QString::fromUtf8(mobile), QString::fromUtf8(email)};
}

// Only the four letters in any mix of case count as set. Null, empty, a surrounding blank, a
// prefix or an extra letter, and other words such as "1" or "YES" do not.
TEST(ReminderFlag, OnlyTrueInAnyCaseSetsIt) {
    struct Case {
        std::optional<QByteArray> stored;
        bool set;
    };
    const Case cases[] = {
        {QByteArray("TRUE"), true},   {QByteArray("true"), true},   {QByteArray("True"), true},
        {QByteArray("FALSE"), false}, {std::nullopt, false},        {QByteArray(""), false},
        {QByteArray(" TRUE"), false}, {QByteArray("TRUE "), false}, {QByteArray("T"), false},
        {QByteArray("1"), false},     {QByteArray("YES"), false},   {QByteArray("TRUEX"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored->toStdString() : std::string("null"));
        const std::optional<QByteArrayView> view =
            c.stored ? std::optional<QByteArrayView>(*c.stored) : std::nullopt;
        EXPECT_EQ(reminderFlagSet(view), c.set);
    }
}

// The year never matters. A 29 February date is due only on a 29 February, not on 28 February or 1
// March in other years, and a null date is never due.
TEST(ReminderDate, OnlyMonthAndDayCountAnd29FebruaryOnlyOn29February) {
    struct Case {
        QDate stored, today;
        bool due;
    };
    const Case cases[] = {
        {QDate(2026, 3, 14), QDate(2026, 3, 14), true},
        {QDate(2016, 3, 14), QDate(2026, 3, 14), true},
        {QDate(1931, 3, 14), QDate(2026, 3, 14), true},
        {QDate(2026, 3, 15), QDate(2026, 3, 14), false},
        {QDate(2026, 4, 14), QDate(2026, 3, 14), false},
        {QDate(2000, 2, 29), QDate(2028, 2, 29), true},
        {QDate(2000, 2, 29), QDate(2027, 2, 28), false},
        {QDate(2000, 2, 29), QDate(2027, 3, 1), false},
        {QDate(2001, 2, 28), QDate(2028, 2, 29), false},
        {QDate(), QDate(2026, 3, 14), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString(Qt::ISODate).toStdString() + " on " +
                     c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(fallsOnToday(c.stored, c.today), c.due);
    }
}

class BuildRemindersTest : public RemindersFixture {};

// One contact per case, on a real file, through the data set Pellucor scans.
TEST_F(BuildRemindersTest, ListsADateOnlyWhenItsFlagIsSetAndItFallsToday) {
    struct Case {
        const char* what;
        QVariant birthday, birthdayFlag, anniversary, anniversaryFlag;
        QDate today;
        std::vector<const char*> events;
    };
    // An empty QVariant stands for a missing value in the contact's row.
    const QVariant null;
    const QVariant on = QStringLiteral("TRUE"), off = QStringLiteral("FALSE");
    // Each case has one contact with up to two dates and flags. A date is listed only when its own
    // flag is on; a date stored with a time of day still counts by its day.
    const Case cases[] = {
        {"birthday set", day(1980, 3, 14), on, null, null, Today, {"Birthday"}},
        {"birthday unset", day(1980, 3, 14), off, null, null, Today, {}},
        {"birthday flag null", day(1980, 3, 14), null, null, null, Today, {}},
        {"birthday flag empty", day(1980, 3, 14), QStringLiteral(""), null, null, Today, {}},
        {"birthday flag lower case",
         day(1980, 3, 14),
         QStringLiteral("true"),
         null,
         null,
         Today,
         {"Birthday"}},
        {"birthday flag with a blank",
         day(1980, 3, 14),
         QStringLiteral("TRUE "),
         null,
         null,
         Today,
         {}},
        {"birthday ten years ago", day(2016, 3, 14), on, null, null, Today, {"Birthday"}},
        {"birthday this very day", day(2026, 3, 14), on, null, null, Today, {"Birthday"}},
        {"birthday tomorrow", day(1980, 3, 15), on, null, null, Today, {}},
        {"birthday same day other month", day(1980, 4, 14), on, null, null, Today, {}},
        {"no birthday, flag set", null, on, null, null, Today, {}},
        {"anniversary set", null, null, day(2001, 3, 14), on, Today, {"Anniversary"}},
        {"anniversary unset", null, null, day(2001, 3, 14), off, Today, {}},
        {"anniversary flag null", null, null, day(2001, 3, 14), null, Today, {}},
        {"anniversary today, birthday flag set", null, on, day(2001, 3, 14), off, Today, {}},
        {"both today",
         day(1980, 3, 14),
         on,
         day(2005, 3, 14),
         on,
         Today,
         {"Birthday", "Anniversary"}},
        {"both today, birthday unset",
         day(1980, 3, 14),
         off,
         day(2005, 3, 14),
         on,
         Today,
         {"Anniversary"}},
        {"29 February on 29 February",
         day(2000, 2, 29),
         on,
         null,
         null,
         QDate(2028, 2, 29),
         {"Birthday"}},
        {"29 February on 28 February", day(2000, 2, 29), on, null, null, QDate(2027, 2, 28), {}},
        {"29 February on 1 March", day(2000, 2, 29), on, null, null, QDate(2027, 3, 1), {}},
        {"a time of day on the date",
         QVariant(toDays(QDateTime(QDate(1980, 3, 14), QTime(23, 59)))),
         on,
         null,
         null,
         Today,
         {"Birthday"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case clears the table, writes one contact and opens a fresh data module over it, so
        // no row from an earlier case is seen.
        db.exec("DELETE FROM People");
        addContact("Ann Lee", {{"Birthday", c.birthday},
                               {"Breminder", c.birthdayFlag},
                               {"Anniversary", c.anniversary},
                               {"Areminder", c.anniversaryFlag}});
        data = std::make_unique<MainDataModule>();
        open();
        std::vector<Reminder> expected;
        // The expected rows carry only the name and event, because the case's contact has no type,
        // mobile or email.
        for (const char* event : c.events)
            expected.push_back(row("Ann Lee", event));
        EXPECT_EQ(buildReminders(contacts(), c.today), expected);
    }
}

TEST_F(BuildRemindersTest, ShowsNameTypeMobileAndEmailOfEachContact) {
    const QVariant on = QStringLiteral("TRUE");
    // Only Email1 is shown; the address kept in TelCallback must not appear in the reminder.
    addContact("Ann Lee", {{"Birthday", day(1980, 3, 14)},
                           {"Breminder", on},
                           {"PersonType", "Customer"},
                           {"Mobile", "555-1"},
                           {"Email1", "ann@acme.com"},
                           {"TelCallback", "work@acme.com"}});
    addContact(
        "Bob Ray",
        {{"Anniversary", day(1999, 3, 14)}, {"Areminder", on}, {"Mobile", ""}, {"Email1", ""}});
    addContact("Zoë Ünal", {{"Birthday", day(1990, 3, 14)},
                            {"Breminder", on},
                            {"PersonType", "Prospect"},
                            {"Email1", "zoe@x.org"}});
    open();
    EXPECT_EQ(buildReminders(contacts(), Today),
              (std::vector<Reminder>{
                  row("Ann Lee", "Birthday", "Customer", "555-1", "ann@acme.com"),
                  row("Bob Ray", "Anniversary"),
                  row("Zoë Ünal", "Birthday", "Prospect", "", "zoe@x.org"),
              }));
}

// Pellucor scans the current company's contacts from wherever the workspace stands, each
// once, and leaves the first contact current.
TEST_F(BuildRemindersTest, ScansTheCurrentCompanyFromItsFirstContactAndEndsThere) {
    const QVariant on = QStringLiteral("TRUE");
    for (const char* name : {"Ann", "Bob", "Cid", "Dee"})
        addContact(name, {{"Birthday", day(1980, 3, 14)}, {"Breminder", on}});
    addContactOfAnotherCompany("Eve", {{"Birthday", day(1980, 3, 14)}, {"Breminder", on}});
    open();
    // Starting from the third contact, the scan still lists all four from the first. The contact
    // of the other company is left out, and the cursor ends back on the first.
    contacts().moveTo(2);
    ASSERT_EQ(contacts().text("Name"), "Cid");
    EXPECT_EQ(buildReminders(contacts(), Today),
              (std::vector<Reminder>{row("Ann", "Birthday"), row("Bob", "Birthday"),
                                     row("Cid", "Birthday"), row("Dee", "Birthday")}));
    EXPECT_EQ(contacts().currentIndex(), 0);
    EXPECT_EQ(contacts().text("Name"), "Ann");
}

TEST_F(BuildRemindersTest, AnEmptyDataSetGivesNoReminder) {
    addContactOfAnotherCompany("Eve", {{"Birthday", day(1980, 3, 14)}, {"Breminder", "TRUE"}});
    open();
    // The only contact belongs to another company, so the set is empty, and the scan leaves the
    // position at -1 instead of moving.
    ASSERT_TRUE(contacts().isEmpty());
    EXPECT_TRUE(buildReminders(contacts(), Today).empty());
    EXPECT_EQ(contacts().currentIndex(), -1);
}

// Beaconet scans its own table: every contact of every company.
TEST_F(BuildRemindersTest, BeaconetsTableListsEveryCompanysContacts) {
    const QVariant on = QStringLiteral("TRUE");
    addContact("Ann", {{"Birthday", day(1980, 3, 14)}, {"Breminder", on}});
    addContactOfAnotherCompany("Eve", {{"Anniversary", day(2010, 3, 14)}, {"Areminder", on}});
    addContact("Bob", {{"Birthday", day(1980, 3, 15)}, {"Breminder", on}});
    BeaconetData beaconet;
    beaconet.open(db.connectionString());
    // BeaconetData's own table holds both companies, so the other company's anniversary appears.
    // Bob is left out because his date is tomorrow, and the cursor ends at 0.
    beaconet.PeopleCompanyDet->moveTo(2);
    EXPECT_EQ(buildReminders(*beaconet.PeopleCompanyDet, Today),
              (std::vector<Reminder>{row("Ann", "Birthday"), row("Eve", "Anniversary")}));
    EXPECT_EQ(beaconet.PeopleCompanyDet->currentIndex(), 0);
}

} // namespace
} // namespace px
