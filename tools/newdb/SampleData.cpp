/*
 * Fills an existing SQLite file with made-up rows that depend only on the seed and the sizes asked
 * for. fillSampleData opens the file directly, swaps WAL for a rollback journal, and runs Filler
 * inside one immediate transaction that is rolled back on any throw. Filler writes accounts, then
 * contacts, then calendar days and events, then companies with projects. Each stage reads what an
 * earlier one kept: the accounts a contact belongs to, and contact names and row ids. Every value
 * comes from one Random in a fixed order, and each table's Insert checks that values are bound in
 * its column order.
 */
#include "SampleData.h"

#include "SampleWords.h"
#include "data/DataError.h"
#include "data/DateTimes.h"
#include "data/Statement.h"
#include "data/ValueLists.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace px {

namespace {

using namespace sample;

// Minutes between a reminder and its event; an event's Time holds the start minus one of these, so
// 0 puts the reminder at the start itself.
const int kReminderMinutes[] = {0, 5, 10, 15, 30, 60};
// Questions per questionnaire, numbered from 1 in QuestionID.
constexpr int kQuestions = 24;
// Calendar day d of the fill is this date plus d days.
const QDate kFirstCalendarDay(2026, 1, 1);

// The element count of a built-in array, known at compile time, as int to match the arguments of
// Random.
template <typename T, std::size_t N> constexpr int count(const T (&)[N]) {
    return int(N);
}

// ---------------------------------------------------------------------------------------

// The one source of chance. Only the raw 32-bit output of std::mt19937 is used, scaled
// without the standard distributions, so the rows are the same with every library.
class Random {
public:
    // The seed alone decides the sequence; two fills with the same seed and sizes draw the same
    // numbers in the same order.
    explicit Random(quint32 seed) : engine_(seed) {}

    // 0 <= result < n
    int below(int n) { return int((quint64(engine_()) * quint64(n)) >> 32); }
    // below keeps the top 32 bits of the 32-bit draw times n, so its result lies in 0 to n-1: a
    // draw of 2^31 with n = 10 gives 5. between adds lowest to a draw over the inclusive width, so
    // between(32, 71) gives 32 to 71.
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }
    // True on chance out of 100: percent(50) is true when below(100) gives 0 to 49.
    bool percent(int chance) { return below(100) < chance; }
    // The index is one below(N) draw, with N taken from the array type.
    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) {
        return items[below(int(N))];
    }
    // The list must not be empty, since below(0) is 0 and index 0 would be read.
    const QByteArray& pick(const std::vector<QByteArray>& items) {
        return items[std::size_t(below(int(items.size())))];
    }
    // Each # becomes a digit from its own draw, left to right, and every other character is kept,
    // so ##-####### gives two digits, a dash and seven digits.
    QByteArray digits(const char* pattern) {
        QByteArray out(pattern);
        for (char& c : out)
            if (c == '#')
                c = char('0' + below(10));
        return out;
    }
    // The year is drawn first and the day within it second, so a leap year offers 366 days; a
    // one-year range draws only the day.
    QDate dayIn(int firstYear, int lastYear) {
        const QDate start(between(firstYear, lastYear), 1, 1);
        return start.addDays(below(start.daysInYear()));
    }

private:
    std::mt19937 engine_;
};

// A value list in UTF-8, ready to bind.
std::vector<QByteArray> utf8(const QStringList& list) {
    // Converts each list entry to UTF-8 once, so it can be bound as text without a conversion per
    // row.
    std::vector<QByteArray> out;
    out.reserve(std::size_t(list.size()));
    for (const QString& s : list)
        out.push_back(s.toUtf8());
    return out;
}

// A prepared INSERT whose values are bound one after the other in the order of its
// columns; every bind names its column so that a slip shows at once.
class Insert {
public:
    // The SQL is prepared once per table; kept_ has one slot per column to hold the bytes of a
    // text bound to that column.
    Insert(sqlite3* db, const char* table, std::initializer_list<const char*> columns)
        : db_(db), columns_(columns), kept_(columns.size()), statement_(db, sql(table, columns)) {}

    // The text is kept (shared, not copied) until the row is written, so SQLite need not
    // copy it either.
    Insert& text(const char* column, QByteArray value) {
        // Parameters count from 1 while kept_ counts from 0. Moving the value into kept_ keeps its
        // bytes alive until the next bind to this column, which slot allows only after run() has
        // written the row; SQLITE_STATIC then lets SQLite read them without a copy.
        const int at = slot(column);
        QByteArray& kept = kept_[std::size_t(at - 1)];
        kept = std::move(value);
        return bound(sqlite3_bind_text(statement_.handle(), at, kept.constData(), int(kept.size()),
                                       SQLITE_STATIC));
    }
    // A text that lives as long as the program.
    Insert& text(const char* column, const char* value) {
        // Length -1 makes SQLite read up to the terminating NUL, and SQLITE_STATIC binds the
        // pointer itself without a copy.
        return bound(
            sqlite3_bind_text(statement_.handle(), slot(column), value, -1, SQLITE_STATIC));
    }
    Insert& integer(const char* column, qint64 value) {
        return bound(sqlite3_bind_int64(statement_.handle(), slot(column), value));
    }
    Insert& real(const char* column, double value) {
        return bound(sqlite3_bind_double(statement_.handle(), slot(column), value));
    }

    // Writes the row; returns its rowid.
    qint64 run() {
        // next_ - 1 values have been bound, so a row with any column left unbound throws instead
        // of being written. After exec the statement is reset and counting starts again at
        // parameter 1.
        if (std::size_t(next_ - 1) != columns_.size())
            throw DataError(QStringLiteral("Sample data: %1 of %2 values bound")
                                .arg(next_ - 1)
                                .arg(columns_.size()));
        statement_.exec();
        statement_.reset();
        next_ = 1;
        // The connection's last inserted rowid is the one just written, as nothing inserts between
        // exec and this call.
        return sqlite3_last_insert_rowid(db_);
    }

private:
    // Builds INSERT INTO table (a, b) VALUES (?, ?) with quoted names and one placeholder per
    // column, so parameter k is column k.
    static QString sql(const char* table, std::initializer_list<const char*> columns) {
        QStringList names, marks;
        for (const char* c : columns) {
            names << quoteIdentifier(QString::fromLatin1(c));
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(quoteIdentifier(QString::fromLatin1(table)), names.join(QLatin1String(", ")),
                 marks.join(QLatin1String(", ")));
    }

    // The parameter number of the next value, which must be for this column.
    int slot(const char* column) const {
        // Binding must follow the constructor's column list: the k-th bind must name column k,
        // compared as text with strcmp, and a bind past the last column throws as well.
        const std::size_t at = std::size_t(next_ - 1);
        if (at >= columns_.size() || std::strcmp(columns_[at], column) != 0)
            throw DataError(QStringLiteral("Sample data: '%1' bound out of order")
                                .arg(QString::fromLatin1(column)));
        return next_;
    }

    // next_ moves on only after SQLite accepted the bind, so a failed bind throws with the
    // connection's message and leaves the count unchanged.
    Insert& bound(int rc) {
        if (rc != SQLITE_OK)
            throw DataError(QString::fromUtf8(sqlite3_errmsg(db_)));
        ++next_;
        return *this;
    }

    sqlite3* db_;
    // Column names are kept as the pointers given, which are string literals at every construction
    // here.
    std::vector<const char*> columns_;
    std::vector<QByteArray> kept_;
    Statement statement_;
    // Parameter number of the next bind, from 1; run() needs it at columns_.size() + 1.
    int next_ = 1;
};

void execute(sqlite3* db, const char* sql) {
    Statement s(db, QString::fromLatin1(sql));
    s.exec();
}

// The file opened straight through SQLite, without the data layer's Connection and its
// checks: the handle is closed however the filling ends.
struct RawDatabase {
    // sqlite3_close does nothing for a null handle, so the destructor is harmless when opening
    // failed before any handle existed, and a handle from a failed open is still closed.
    sqlite3* db = nullptr;
    ~RawDatabase() { sqlite3_close(db); }
};

// "9:30 AM", the en_US short time.
QByteArray clockText(int minutes) {
    // Minutes after midnight to a 12-hour clock: 570 gives 9:30 AM, 0 gives 12:00 AM and 750 gives
    // 12:30 PM; the hour is never padded, the minute always to two digits.
    const int hour = minutes / 60, minute = minutes % 60;
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    QByteArray out = QByteArray::number(hour12) + ':';
    if (minute < 10)
        out += '0';
    out += QByteArray::number(minute);
    out += hour < 12 ? " AM" : " PM";
    return out;
}

// "3/14/2026", the en_US short date.
QByteArray dateText(const QDate& date) {
    // Month and day get no zero padding, and the year is written in full.
    return QByteArray::number(date.month()) + '/' + QByteArray::number(date.day()) + '/' +
           QByteArray::number(date.year());
}

// The moment of a date and a number of minutes after its midnight, in the stored form.
double moment(const QDate& date, int minutes) {
    // Minutes become milliseconds since midnight, 570 giving 34,200,000, and the moment is taken
    // in UTC, so no time zone shifts it before toDays.
    return toDays(QDateTime(date, QTime::fromMSecsSinceStartOfDay(minutes * 60000), Qt::UTC));
}

// Lower-cases and drops the spaces, so a name part such as Two Words can stand in a mailbox or
// domain as twowords.
QByteArray lower(const char* text) {
    QByteArray out(text);
    out = out.toLower();
    out.replace(' ', "");
    return out;
}

struct Address {
    QByteArray street, city, state, postalCode, country, postOfficeBox, phonePattern;
};

// The city is drawn first and supplies state, country, the postal code pattern and the phone
// pattern, so every number later drawn from phonePattern fits that city.
Address makeAddress(Random& random) {
    const City& city = random.pick(kCities);
    Address a;
    // One draw per statement: the order of the draws must not depend on the compiler.
    a.street = QByteArray::number(random.between(1, 9800)) + ' ';
    a.street += random.pick(kStreetNames);
    a.street += ' ';
    a.street += random.pick(kStreetKinds);
    a.city = city.name;
    a.state = city.state;
    a.postalCode = random.digits(city.postalCode);
    a.country = city.country;
    a.postOfficeBox = "P.O. Box " + QByteArray::number(random.between(100, 9999));
    a.phonePattern = city.phone;
    return a;
}

// The one-line form street, city, state postal code, country, used for the single Address columns
// of contacts and companies.
QByteArray oneLine(const Address& a) {
    return a.street + ", " + a.city + ", " + a.state + ' ' + a.postalCode + ", " + a.country;
}

// An account as contacts later need it: the name for Company, the domain for mail and web
// addresses, industry and size for the contact row, mainTel for TelMain, and the address as
// business address.
struct Account {
    QByteArray name, domain, industry, size, mainTel;
    Address address;
};

// The values lists, converted once.
struct Lists {
    // Each value list is converted once when the Filler is built, before the first draw.
    std::vector<QByteArray> gender = utf8(lists::gender());
    std::vector<QByteArray> household = utf8(lists::household());
    std::vector<QByteArray> titles = utf8(lists::titles());
    std::vector<QByteArray> prospecting = utf8(lists::prospectingMethod());
    std::vector<QByteArray> education = utf8(lists::educationLevel());
    std::vector<QByteArray> income = utf8(lists::income());
    std::vector<QByteArray> addressChoice = utf8(lists::addressChoice());
    std::vector<QByteArray> companySize = utf8(lists::companySize());
    std::vector<QByteArray> industry = utf8(lists::industry());
    std::vector<QByteArray> importance = utf8(lists::importance());
    std::vector<QByteArray> personType = utf8(lists::personType());
    std::vector<QByteArray> approach = utf8(lists::approachType());
    std::vector<QByteArray> innovation = utf8(lists::innovation());
    std::vector<QByteArray> contactMethod = utf8(lists::contactMethod());
    std::vector<QByteArray> saleStatus = utf8(lists::saleStatus());
    std::vector<QByteArray> roleInSale = utf8(lists::roleInSale());
    // The titles that suit each gender; all of them when the list has none that fit.
    std::vector<QByteArray> maleTitles = only(titles, {"Mr.", "Dr.", "Prof."});
    std::vector<QByteArray> femaleTitles = only(titles, {"Mrs.", "Ms.", "Miss", "Dr.", "Prof."});

    // Keeps the entries of the list that equal a wanted title, in list order; an empty result
    // means the whole list, so pick never gets an empty list while titles has entries.
    static std::vector<QByteArray> only(const std::vector<QByteArray>& list,
                                        std::initializer_list<const char*> wanted) {
        std::vector<QByteArray> out;
        for (const QByteArray& item : list)
            for (const char* w : wanted)
                if (item == w)
                    out.push_back(item);
        return out.empty() ? list : out;
    }
};

class Filler {
public:
    // size is copied, and random_ is seeded from its seed before anything is drawn.
    Filler(sqlite3* db, const SampleSize& size) : db_(db), size_(size), random_(size.seed) {}

    SampleCounts run() {
        // A negative size asks for a default taken from the contact count: 250 contacts give 2
        // accounts, 6 days and 1 company, and no contacts give no accounts or companies. Accounts
        // come first because contacts pick them, the calendar after contacts because events name
        // them, and opportunities last because roles name contacts.
        const int contacts = std::max(0, size_.contacts);
        const int accounts = size_.accounts >= 0 ? size_.accounts
                             : contacts > 0      ? std::max(1, contacts / 100)
                                                 : 0;
        // By default days are capped at 365 and never fewer than 1, even with no contacts.
        const int days = size_.days >= 0 ? size_.days : std::min(365, contacts / 50 + 1);
        writeAccounts(accounts);
        writeContacts(contacts);
        // A negative number of events per day is taken as none.
        writeCalendar(days, std::max(0, size_.eventsPerDay));
        const int companies = size_.companies >= 0 ? size_.companies
                              : contacts > 0       ? std::max(1, contacts / 1000)
                                                   : 0;
        writeOpportunities(companies);
        return counts_;
    }

private:
    void writeAccounts(int accounts) {
        Insert account(
            db_, "Accounts",
            {"AccountName",       "AccountIndustry", "AccountSize",          "Importance",
             "AccountManager",    "AccountStreet",   "AccountCity",          "AccountState",
             "AccountPostalCode", "AccountCountry",  "AccountPostOfficeBox", "AccountMainTel",
             "AccountTel1",       "AccountTel2",     "AccountFax1",          "AccountFax2",
             "AccountWebPage",    "Comments",        "LocalStreet",          "LocalCity",
             "LocalState",        "LocalPostalCode", "LocalCountry",         "LocalPostOfficeBox",
             "TaxRegNo",          "TaxAuthService"});
        Insert file(db_, "RelatedFiles",
                    {"AccountID", "Date", "FileDescription", "FilePath", "OPENFILE"});
        // A repeated name gets the 1-based number of this account appended, after a space in the
        // name and directly in the domain, before the domain suffix is added.
        QSet<QByteArray> names;
        accounts_.reserve(std::size_t(accounts));
        for (int i = 0; i < accounts; ++i) {
            const char* prefix = random_.pick(kAccountPrefixes);
            const char* core = random_.pick(kAccountCores);
            Account a;
            // Prefix and core are drawn in their own statements and the form in this one, so the
            // draw order is always prefix, core, form.
            a.name = QByteArray(prefix) + ' ' + core + ' ' + random_.pick(kAccountForms);
            a.domain = lower(prefix) + lower(core);
            if (names.contains(a.name)) {
                a.name += ' ' + QByteArray::number(i + 1);
                a.domain += QByteArray::number(i + 1);
            }
            names.insert(a.name);
            a.domain += ".example.com";
            a.industry = random_.pick(lists_.industry);
            a.size = random_.pick(lists_.companySize);
            a.address = makeAddress(random_);
            // Kept in the Account because the TelMain of each contact at this account repeats it.
            a.mainTel = random_.digits(a.address.phonePattern);
            const Address local = makeAddress(random_);
            const QByteArray taxNumber = random_.digits("##-#######");

            // C++17 sequences each call in the chain before the arguments of the next, so the
            // draws happen in column order, and a bind out of that order throws in slot.
            account.text("AccountName", a.name)
                .text("AccountIndustry", a.industry)
                .text("AccountSize", a.size)
                .text("Importance", random_.pick(lists_.importance))
                .text("AccountManager", random_.pick(kSalesReps))
                .text("AccountStreet", a.address.street)
                .text("AccountCity", a.address.city)
                .text("AccountState", a.address.state)
                .text("AccountPostalCode", a.address.postalCode)
                .text("AccountCountry", a.address.country)
                .text("AccountPostOfficeBox", a.address.postOfficeBox)
                .text("AccountMainTel", a.mainTel)
                .text("AccountTel1", random_.digits(a.address.phonePattern))
                .text("AccountTel2", random_.digits(a.address.phonePattern))
                .text("AccountFax1", random_.digits(a.address.phonePattern))
                .text("AccountFax2", random_.digits(a.address.phonePattern))
                .text("AccountWebPage", "https://www." + a.domain)
                .text("Comments", random_.pick(kAccountComments))
                .text("LocalStreet", local.street)
                .text("LocalCity", local.city)
                .text("LocalState", local.state)
                .text("LocalPostalCode", local.postalCode)
                .text("LocalCountry", local.country)
                .text("LocalPostOfficeBox", local.postOfficeBox)
                .text("TaxRegNo", taxNumber)
                .text("TaxAuthService", local.city + " tax office");
            // The rowid becomes the AccountID of this account's related files, written right after
            // it.
            const qint64 accountId = account.run();
            ++counts_.accounts;

            // Zero to three files per account, each at a quarter hour from 8:00 to 17:45, as
            // between(32, 71) * 15 gives 480 to 1065 minutes.
            const int files = random_.between(0, 3);
            for (int f = 0; f < files; ++f) {
                const FileKind& kind = random_.pick(kFileKinds);
                const QDate date = random_.dayIn(2024, 2026);
                const int minutes = random_.between(32, 71) * 15;
                // The file number runs over all accounts, so no two FilePath values are the same.
                ++fileNumber_;
                file.integer("AccountID", accountId)
                    .real("Date", moment(date, minutes))
                    .text("FileDescription", kind.description)
                    .text("FilePath", QByteArray("/home/user/Documents/") + kind.stem + '-' +
                                          QByteArray::number(fileNumber_) + '.' + kind.extension)
                    .text("OPENFILE", "Open");
                file.run();
                ++counts_.relatedFiles;
            }
            // accounts_ was reserved to the full count and is not changed once contacts start, so
            // the pointers Person holds into it stay valid.
            accounts_.push_back(std::move(a));
        }
    }

    // "First Last"; one draw per statement, so the order of the draws is fixed.
    template <std::size_t N> QByteArray fullName(const char* const (&firstNames)[N]) {
        QByteArray name = random_.pick(firstNames);
        name += ' ';
        name += random_.pick(kLastNames);
        return name;
    }

    // Two different hobbies.
    QByteArray hobbies() {
        // The second index starts one past the first and moves 0 to count - 2 further, wrapping,
        // so it can be any index but the first: with 10 hobbies and first 9, a draw of 0 gives 0.
        const int first = random_.below(count(kHobbies));
        const int second = (first + 1 + random_.below(count(kHobbies) - 1)) % count(kHobbies);
        return QByteArray(kHobbies[first]) + ", " + kHobbies[second];
    }

    // Who a contact is: the draws that several fields of the People row share.
    struct Person {
        // Values that more than one column of the row uses, drawn once in makePerson so
        // writePerson can bind them in column order without drawing them twice.
        QByteArray name, mailbox, domain, gender, household, childNames, spouse, telB1, email1;
        const char* first = nullptr;
        const char* last = nullptr;
        bool female = false;
        int profession = 0;
        const Account* account = nullptr;
        Address business, home;
    };

    // The contacts, each with its follow-ups and, for every tenth, the questionnaire.
    void writeContacts(int contacts) {
        // writePerson binds these columns in exactly this order and slot checks each name, so a
        // new column needs its bind at the same place.
        Insert person(db_, "People",
                      {"CompanyID",
                       "Name",
                       "Email",
                       "Mobile",
                       "Info",
                       "JobTitle",
                       "Company",
                       "Address",
                       "Profession",
                       "Anniversary",
                       "Birthday",
                       "BAStreet",
                       "BAState",
                       "BAPostOfficeBox",
                       "BACountry",
                       "BACity",
                       "Gender",
                       "Household",
                       "Children",
                       "Spouse",
                       "Language",
                       "PrimaryTel",
                       "Title",
                       "FaxB1",
                       "HAStreet",
                       "HAState",
                       "HAPostOfficeBox",
                       "HACountry",
                       "HACity",
                       "AssistantName",
                       "ManagerName",
                       "ProspectingMethod",
                       "Areminder",
                       "Breminder",
                       "BAPostalCode",
                       "HAPostalCode",
                       "TelH1",
                       "TelH2",
                       "FaxH",
                       "FaxB2",
                       "Telex",
                       "Email1",
                       "Email2",
                       "HomePage",
                       "WebPage",
                       "TelB1",
                       "TelB2",
                       "Ext",
                       "TelMain",
                       "Hobbies",
                       "Department",
                       "EducationLevel",
                       "Income",
                       "ProfessionID",
                       "ReferredBy",
                       "MailingAddress",
                       "BillingAddress",
                       "ProspectingData",
                       "CompanySize",
                       "Industry",
                       "CustoemrImportance",
                       "PersonType",
                       "OfferedSolution",
                       "ApproachType",
                       "Innovation",
                       "TelCallback"});
        Insert followUp(db_, "PeopleFollowUp",
                        {"FUDate", "ProductsInterestedIn", "FUDescription", "PersonID",
                         "ExpextedOrderValue", "FUContactMethod", "ExpectedOrderDate",
                         "ContactMethod", "SaleStatus", "RoleInSale"});
        Insert answer(db_, "QuestionsMain", {"PersonID", "QuestionID", "Answer"});

        QSet<QByteArray> names;
        names.reserve(contacts);
        // contactNames_ and contactCompanies_ run in step, index k being contact k, so an event
        // takes name and company from one drawn index.
        contactNames_.reserve(std::size_t(contacts));
        contactCompanies_.reserve(std::size_t(contacts));
        for (int i = 0; i < contacts; ++i) {
            // Each contact draws in this order: person, row, follow-ups, then answers for every
            // tenth, so the values of contact k depend on all contacts before it.
            const Person p = makePerson(i, names);
            const qint64 personId = writePerson(person, p);
            ++counts_.contacts;
            // Row ids are kept for the roles of subprojects, which pick contacts by index.
            personIds_.push_back(personId);
            contactNames_.push_back(p.name);
            // A contact without an account gets an empty company, which its calendar events then
            // show as their account.
            contactCompanies_.push_back(p.account ? p.account->name : QByteArray());
            writeFollowUps(followUp, personId);
            // Every tenth contact has answered the questionnaire.
            if (size_.questionnaires && (i + 1) % 10 == 0)
                writeAnswers(answer, personId);
        }
    }

    // Name, company, addresses and family, drawn in the order the rows have always used.
    Person makePerson(int i, QSet<QByteArray>& names) {
        Person p;
        // Gender is drawn as an index into the list; only the exact value Female counts as female,
        // and any other value takes the male names and titles.
        const int genderIndex = random_.below(int(lists_.gender.size()));
        p.gender = lists_.gender[std::size_t(genderIndex)];
        p.female = p.gender == "Female";
        // Only the chosen branch draws, so exactly one first-name draw happens here.
        p.first = p.female ? random_.pick(kFemaleFirstNames) : random_.pick(kMaleFirstNames);
        p.last = random_.pick(kLastNames);
        p.name = QByteArray(p.first) + ' ' + p.last;
        p.mailbox = lower(p.first) + '.' + lower(p.last);
        // A repeated name gets the contact's 1-based number, after a space in the name and
        // directly in the mailbox, so the addresses built from it stay apart too.
        if (names.contains(p.name)) {
            p.name += ' ' + QByteArray::number(i + 1);
            p.mailbox += QByteArray::number(i + 1);
        }
        names.insert(p.name);

        // With no accounts every contact draws a business address of its own, one makeAddress more
        // per contact, which shifts every later draw.
        p.account = accounts_.empty()
                        ? nullptr
                        : &accounts_[std::size_t(random_.below(int(accounts_.size())))];
        p.business = p.account ? p.account->address : makeAddress(random_);
        p.home = makeAddress(random_);
        p.domain = p.account ? p.account->domain : QByteArray("example.com");
        p.household = random_.pick(lists_.household);
        // Marriage and children are read from the household text: a value starting with Married
        // gives a spouse, one containing children gives one to three child names.
        const bool married = p.household.startsWith("Married");
        const bool children = p.household.contains("children");
        if (children) {
            const int n = random_.between(1, 3);
            for (int c = 0; c < n; ++c) {
                if (c > 0)
                    p.childNames += ", ";
                // Each child is a daughter or a son at even odds, and the names are joined with
                // comma and space.
                p.childNames += random_.percent(50) ? random_.pick(kFemaleFirstNames)
                                                    : random_.pick(kMaleFirstNames);
            }
        }
        // The spouse takes a first name of the other gender and shares the contact's last name.
        if (married)
            p.spouse = QByteArray(p.female ? random_.pick(kMaleFirstNames)
                                           : random_.pick(kFemaleFirstNames)) +
                       ' ' + p.last;
        // Drawn once here because PrimaryTel, TelB1 and, for a contact without an account, TelMain
        // all repeat it.
        p.telB1 = random_.digits(p.business.phonePattern);
        // A 0-based index; ProfessionID binds this plus 1 and Profession the name at the index.
        p.profession = random_.below(count(kProfessions));
        p.email1 = p.mailbox + '@' + p.domain;
        return p;
    }

    // The People row: personal, business and marketing fields, bound in the column order,
    // which is also the order of the draws.
    qint64 writePerson(Insert& person, const Person& p) {
        // CompanyID is bound to 1 for every contact, whatever account the contact has.
        person.integer("CompanyID", 1)
            .text("Name", p.name)
            .text("Email", p.email1)
            .text("Mobile", random_.digits(p.home.phonePattern))
            .text("Info", random_.pick(kNotes))
            .text("JobTitle", random_.pick(kJobTitles))
            .text("Company", p.account ? p.account->name : QByteArray())
            .text("Address", oneLine(p.business))
            .text("Profession", kProfessions[p.profession])
            .real("Anniversary", toDays(random_.dayIn(1975, 2024)))
            .real("Birthday", toDays(random_.dayIn(1950, 2000)))
            .text("BAStreet", p.business.street)
            .text("BAState", p.business.state)
            .text("BAPostOfficeBox", p.business.postOfficeBox)
            .text("BACountry", p.business.country)
            .text("BACity", p.business.city)
            .text("Gender", p.gender)
            .text("Household", p.household)
            .text("Children", p.childNames)
            .text("Spouse", p.spouse)
            .text("Language", random_.pick(kLanguages))
            .text("PrimaryTel", p.telB1)
            .text("Title", random_.pick(p.female ? lists_.femaleTitles : lists_.maleTitles))
            .text("FaxB1", random_.digits(p.business.phonePattern))
            .text("HAStreet", p.home.street)
            .text("HAState", p.home.state)
            .text("HAPostOfficeBox", p.home.postOfficeBox)
            .text("HACountry", p.home.country)
            .text("HACity", p.home.city)
            .text("AssistantName", fullName(kFemaleFirstNames))
            .text("ManagerName", fullName(kMaleFirstNames))
            .text("ProspectingMethod", random_.pick(lists_.prospecting))
            .text("Areminder", random_.percent(50) ? lists::kFlagTrue : lists::kFlagFalse)
            .text("Breminder", random_.percent(50) ? lists::kFlagTrue : lists::kFlagFalse)
            .text("BAPostalCode", p.business.postalCode)
            .text("HAPostalCode", p.home.postalCode)
            .text("TelH1", random_.digits(p.home.phonePattern))
            .text("TelH2", random_.digits(p.home.phonePattern))
            .text("FaxH", random_.digits(p.home.phonePattern))
            .text("FaxB2", random_.digits(p.business.phonePattern))
            .text("Telex", random_.digits("######"))
            .text("Email1", p.email1)
            .text("Email2", p.mailbox + "@mail.example.org")
            .text("HomePage", "https://" + lower(p.first) + lower(p.last) + ".example.net")
            .text("WebPage", "https://www." + p.domain)
            .text("TelB1", p.telB1)
            .text("TelB2", random_.digits(p.business.phonePattern))
            .text("Ext", random_.digits("###"))
            .text("TelMain", p.account ? p.account->mainTel : p.telB1)
            .text("Hobbies", hobbies())
            .text("Department", random_.pick(kDepartments))
            .text("EducationLevel", random_.pick(lists_.education))
            .text("Income", random_.pick(lists_.income))
            .integer("ProfessionID", p.profession + 1)
            .text("ReferredBy", fullName(random_.percent(50) ? kMaleFirstNames : kFemaleFirstNames))
            .text("MailingAddress", random_.pick(lists_.addressChoice))
            .text("BillingAddress", random_.pick(lists_.addressChoice))
            .text("ProspectingData", random_.pick(kProspectingData))
            .text("CompanySize", p.account ? p.account->size : random_.pick(lists_.companySize))
            .text("Industry", p.account ? p.account->industry : random_.pick(lists_.industry))
            .text("CustoemrImportance", random_.pick(lists_.importance))
            .text("PersonType", random_.percent(5) ? QByteArray() : random_.pick(lists_.personType))
            .text("OfferedSolution", random_.pick(kSolutions))
            .text("ApproachType", random_.pick(lists_.approach))
            .text("Innovation", random_.pick(lists_.innovation))
            .text("TelCallback", p.mailbox + "@voice." + p.domain);
        // Returns the People rowid, which the follow-ups, answers and roles refer to.
        return person.run();
    }

    void writeFollowUps(Insert& followUp, qint64 personId) {
        // Every follow-up falls in one year at a quarter hour from 8:00 to 17:45; a count of zero
        // or less writes none.
        for (int f = 0; f < size_.followUpsPerContact; ++f) {
            const QDate day = random_.dayIn(2026, 2026);
            // The method is drawn once and used twice, 1-based in FUContactMethod and as text in
            // ContactMethod, so the two columns name the same method.
            const int method = random_.below(int(lists_.contactMethod.size()));
            const char* solution = random_.pick(kSolutions);
            // Order values are multiples of 50 from 500 to 250,000, and the expected order date is
            // 7 to 180 days after the follow-up.
            followUp.real("FUDate", moment(day, random_.between(32, 71) * 15))
                .text("ProductsInterestedIn", solution)
                .text("FUDescription",
                      QByteArray("Talked about the ") + solution + "; " + random_.pick(kNotes))
                .integer("PersonID", personId)
                .integer("ExpextedOrderValue", qint64(random_.between(10, 5000)) * 50)
                .integer("FUContactMethod", method + 1)
                .real("ExpectedOrderDate", toDays(day.addDays(random_.between(7, 180))))
                .text("ContactMethod", lists_.contactMethod[std::size_t(method)])
                .text("SaleStatus", random_.pick(lists_.saleStatus))
                .text("RoleInSale", random_.pick(lists_.roleInSale));
            followUp.run();
            ++counts_.followUps;
        }
    }

    // The 24 answers of the questionnaire, each 0 or 1.
    void writeAnswers(Insert& answer, qint64 personId) {
        // QuestionID runs from 1 to 24 for every questionnaire, and each answer is one draw of 0
        // or 1.
        for (int q = 1; q <= kQuestions; ++q) {
            answer.integer("PersonID", personId)
                .integer("QuestionID", q)
                .integer("Answer", random_.below(2));
            answer.run();
            ++counts_.answers;
        }
    }

    void writeCalendar(int days, int eventsPerDay) {
        Insert day(db_, "CalendarDays", {"Day"});
        Insert event(db_, "CalendarEvents",
                     {"Time", "Account", "Contact", "Action", "Reminder", "DayID", "StartTime",
                      "EndTime", "ReminderBefore"});
        // One vector of start times is reused for every day; its size is the events per day,
        // already at least 0.
        std::vector<int> starts(static_cast<std::size_t>(eventsPerDay));
        for (int d = 0; d < days; ++d) {
            const QDate date = kFirstCalendarDay.addDays(d);
            // The day is stored as en_US short text, and its rowid links the events of that day.
            day.text("Day", dateText(date));
            const qint64 dayId = day.run();
            ++counts_.days;

            // Quarter hours from 8:00 AM to 5:30 PM, in the order of the day.
            for (int& start : starts)
                start = random_.between(32, 70) * 15;
            // Starts are quarter hours from 8:00 to 17:30, 32 to 70 times 15 minutes, sorted so
            // each day's events are written in time order; each lasts 15 to 120 minutes, so one
            // can end at 19:30.
            std::sort(starts.begin(), starts.end());
            for (const int start : starts) {
                const int end = start + random_.between(1, 8) * 15;
                const int before = random_.pick(kReminderMinutes);
                // With no contacts, events get an empty account and contact, and the index draw is
                // skipped.
                const bool withContact = !contactNames_.empty();
                const std::size_t who =
                    withContact ? std::size_t(random_.below(int(contactNames_.size()))) : 0;
                // Time is the reminder moment: a start of 540 (9:00 AM) with 15 minutes before
                // gives 525, while StartTime and EndTime hold the clock texts.
                event.real("Time", moment(date, start - before))
                    .text("Account", withContact ? contactCompanies_[who] : QByteArray())
                    .text("Contact", withContact ? contactNames_[who] : QByteArray())
                    .text("Action", random_.pick(kActions))
                    .integer("Reminder", random_.percent(50) ? 1 : 0)
                    .integer("DayID", dayId)
                    .text("StartTime", clockText(start))
                    .text("EndTime", clockText(end))
                    .integer("ReminderBefore", before);
                event.run();
                ++counts_.events;
            }
        }
    }

    // The file's first company and the companies added after it, each with its projects,
    // their subprojects, the subprojects' status steps and the roles of contacts in them.
    // Drawn after everything else, so the other tables are the same with or without them.
    void writeOpportunities(int companies) {
        // No companies asked for means nothing is drawn, so the tables written before stay as they
        // are.
        if (companies <= 0)
            return;
        Insert company(db_, "Companies",
                       {"Name", "Address", "Tel1", "Tel2", "Fax", "MainActivities", "Comments"});
        Insert project(db_, "Projects", {"CompanyID", "Name", "Code", "Comments"});
        Insert subproject(db_, "SubProjects",
                          {"SubProjectTypeID", "ProjectID", "SizeID", "Name", "Code", "Comments"});
        Insert step(db_, "SubProjectHistory",
                    {"SubProjectID", "SubProjectStatusID", "Date", "FollowUpComments"});
        Insert role(db_, "Business",
                    {"PersonID", "SubProjectID", "SPDecisionMaker", "SPUser", "SPInfluencer",
                     "SPPurchaser", "SPGateKeeper", "SPWeight"});

        QSet<QByteArray> names;
        for (int c = 0; c < companies; ++c) {
            qint64 companyId = 0;
            // Company 0 is the one already in the file with the lowest CompanyID; no row is
            // written for it but it is counted, and a file without companies throws.
            if (c == 0) {
                companyId = firstCompany();
            } else {
                QByteArray name = QByteArray(random_.pick(kAccountPrefixes)) + ' ';
                name += random_.pick(kAccountCores);
                name += ' ';
                name += random_.pick(kAccountForms);
                // A repeated company name gets its 1-based number after a space.
                if (names.contains(name))
                    name += ' ' + QByteArray::number(c + 1);
                names.insert(name);
                const Address address = makeAddress(random_);
                company.text("Name", name)
                    .text("Address", oneLine(address))
                    .text("Tel1", random_.digits(address.phonePattern))
                    .text("Tel2", random_.digits(address.phonePattern))
                    .text("Fax", random_.digits(address.phonePattern))
                    .text("MainActivities", random_.pick(kActivities))
                    .text("Comments", random_.pick(kAccountComments));
                companyId = company.run();
            }
            ++counts_.companies;
            // Each company gets the same number of projects; a count of zero or less gives none.
            for (int p = 0; p < size_.projectsPerCompany; ++p)
                writeProject(project, subproject, step, role, companyId);
        }
    }

    void writeProject(Insert& project, Insert& subproject, Insert& step, Insert& role,
                      qint64 companyId) {
        // Project numbers run over all companies, giving codes P-00001, P-00002 and on;
        // rightJustified pads to five digits but leaves a longer number whole.
        ++projectNumber_;
        QByteArray name = random_.pick(kProjects);
        name += ' ';
        name += QByteArray::number(random_.between(2025, 2027));
        project.integer("CompanyID", companyId)
            .text("Name", name)
            .text("Code", "P-" + QByteArray::number(projectNumber_).rightJustified(5, '0'))
            .text("Comments", random_.pick(kNotes));
        const qint64 projectId = project.run();
        ++counts_.projects;

        for (int s = 0; s < size_.subprojectsPerProject; ++s) {
            // Subproject numbers also run over the whole fill, padded to six digits as S-000001.
            ++subprojectNumber_;
            subproject.integer("SubProjectTypeID", random_.between(1, 3))
                .integer("ProjectID", projectId)
                .integer("SizeID", random_.between(1, 3))
                .text("Name", random_.pick(kSubprojects))
                .text("Code", "S-" + QByteArray::number(subprojectNumber_).rightJustified(6, '0'))
                .text("Comments", random_.pick(kStepNotes));
            const qint64 subprojectId = subproject.run();
            ++counts_.subprojects;
            // History steps are drawn before roles for each subproject, which fixes the order of
            // the draws.
            writeSteps(step, subprojectId);
            writeRoles(role, subprojectId);
        }
    }

    // Opened, qualified, proposal sent, negotiation, then won or lost; each step some
    // weeks after the one before.
    void writeSteps(Insert& step, qint64 subprojectId) {
        // The first step falls somewhere in one year and each next one 7 to 45 days later; steps 1
        // to 4 take statuses 1 to 4, and any step after them status 5 or 6.
        QDate day = random_.dayIn(2025, 2025);
        for (int k = 0; k < size_.historyPerSubproject; ++k) {
            const int status = k < 4 ? k + 1 : random_.between(5, 6);
            step.integer("SubProjectID", subprojectId)
                .integer("SubProjectStatusID", status)
                .real("Date", moment(day, random_.between(32, 71) * 15))
                .text("FollowUpComments", random_.pick(kStepNotes));
            step.run();
            ++counts_.history;
            day = day.addDays(random_.between(7, 45));
        }
    }

    // Contacts drawn without repeating one; every contact when fewer are asked for.
    void writeRoles(Insert& role, qint64 subprojectId) {
        // When every contact is wanted the indexes are taken 0, 1, 2 and on with no draw;
        // otherwise an index is drawn and drawn again whenever it was chosen already. No contacts,
        // or a count of zero or less, write no role.
        const int available = int(personIds_.size());
        const int wanted = std::min(size_.rolesPerSubproject, available);
        std::vector<int> chosen;
        chosen.reserve(std::size_t(std::max(wanted, 0)));
        while (int(chosen.size()) < wanted) {
            const int who = wanted == available ? int(chosen.size()) : random_.below(available);
            if (std::find(chosen.begin(), chosen.end(), who) != chosen.end())
                continue;
            chosen.push_back(who);
            // Each role flag is its own draw, at 30, 40, 40, 25 and 15 percent, and the weight is
            // a multiple of 5 from 5 to 100.
            role.integer("PersonID", personIds_[std::size_t(who)])
                .integer("SubProjectID", subprojectId)
                .integer("SPDecisionMaker", random_.percent(30) ? 1 : 0)
                .integer("SPUser", random_.percent(40) ? 1 : 0)
                .integer("SPInfluencer", random_.percent(40) ? 1 : 0)
                .integer("SPPurchaser", random_.percent(25) ? 1 : 0)
                .integer("SPGateKeeper", random_.percent(15) ? 1 : 0)
                .integer("SPWeight", random_.between(1, 20) * 5);
            role.run();
            ++counts_.roles;
        }
    }

    // MIN over an empty table still returns one row, holding NULL, so the NULL check is what finds
    // a file without companies.
    qint64 firstCompany() {
        Statement first(db_, QStringLiteral("SELECT MIN(CompanyID) FROM Companies"));
        if (!first.step() || first.kind(0) == Row::Kind::Null)
            throw DataError(QStringLiteral("Sample data: the file has no company"));
        return first.integer(0);
    }

    sqlite3* db_;
    SampleSize size_;
    // The one Random of the fill; every table draws from it.
    Random random_;
    Lists lists_;
    SampleCounts counts_;
    // Written by writeAccounts and read by makePerson through pointers.
    std::vector<Account> accounts_;
    std::vector<QByteArray> contactNames_, contactCompanies_;
    std::vector<qint64> personIds_;
    // Running numbers across the whole fill for file paths, project codes and subproject codes.
    qint64 fileNumber_ = 0;
    qint64 projectNumber_ = 0;
    qint64 subprojectNumber_ = 0;
};

} // namespace

// Opens the file read-write without creating it, so a path with no database fails here; when
// SQLite gives no handle the message is out of memory.
SampleCounts fillSampleData(const QString& databasePath, const SampleSize& size) {
    RawDatabase file;
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &file.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString message =
            file.db ? QString::fromUtf8(sqlite3_errmsg(file.db)) : QStringLiteral("out of memory");
        throw DataError(QStringLiteral("Could not open '%1': %2").arg(databasePath, message));
    }
    // A negative cache_size counts KiB, so -65536 asks for 64 MiB of page cache.
    sqlite3* db = file.db;
    // A big page cache keeps the indexes of People in memory while the rows go in.
    execute(db, "PRAGMA cache_size = -65536");
    // A rollback journal for the one big transaction: the new pages then go to the file
    // once, not to the write-ahead log first and the file after. The file is put back in
    // WAL mode afterwards (the programs also ask for it whenever they open the file).
    // Where another connection holds the file the mode stays WAL, which is only slower.
    const auto tryExecute = [db](const char* sql) {
        // Results are ignored: a journal mode change that SQLite refuses, as while another
        // connection holds the file, leaves the fill running in the mode it has.
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    };
    tryExecute("PRAGMA journal_mode = DELETE");
    SampleCounts counts;
    try {
        // IMMEDIATE takes the write lock at once, so another writer makes the fill fail here
        // rather than midway.
        execute(db, "BEGIN IMMEDIATE");
        try {
            // The Filler is built inside the transaction, and every row it writes is committed
            // together or not at all.
            Filler filler(db, size);
            counts = filler.run();
            execute(db, "COMMIT");
        } catch (...) {
            // Rolled back before rethrowing, so a failed fill leaves no partial rows; the outer
            // handler then puts WAL back after any failure, including a failed BEGIN or COMMIT.
            tryExecute("ROLLBACK");
            throw;
        }
    } catch (...) {
        tryExecute("PRAGMA journal_mode = WAL");
        throw;
    }
    // On success WAL is restored as well, after the commit.
    tryExecute("PRAGMA journal_mode = WAL");
    return counts;
}

} // namespace px
