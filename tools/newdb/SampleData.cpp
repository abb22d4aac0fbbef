#include "SampleData.h"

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

// ---------------------------------------------------------------------------------------
// Word lists the made-up rows are built from.

const char* const kMaleFirstNames[] = {
    "James",  "John",   "Robert", "Michael", "William", "David",  "Richard", "Joseph",
    "Thomas", "Daniel", "Mark",   "Paul",    "Steven",  "Andrew", "Kenneth", "George",
    "Brian",  "Edward", "Ronald", "Anthony", "Kevin",   "Jason",  "Peter",   "Samuel"};
const char* const kFemaleFirstNames[] = {
    "Mary",  "Patricia", "Jennifer", "Linda",  "Elizabeth", "Barbara", "Susan",  "Jessica",
    "Sarah", "Karen",    "Nancy",    "Lisa",   "Margaret",  "Sandra",  "Ashley", "Emily",
    "Donna", "Michelle", "Carol",    "Amanda", "Melissa",   "Deborah", "Laura",  "Rachel"};
const char* const kLastNames[] = {
    "Smith",    "Johnson", "Williams", "Brown",   "Jones",  "Miller",  "Davis",    "Wilson",
    "Anderson", "Taylor",  "Thomas",   "Moore",   "Martin", "Jackson", "White",    "Harris",
    "Clark",    "Lewis",   "Walker",   "Hall",    "Allen",  "Young",   "King",     "Wright",
    "Scott",    "Green",   "Baker",    "Adams",   "Nelson", "Carter",  "Mitchell", "Turner",
    "Parker",   "Collins", "Edwards",  "Stewart", "Morris", "Murphy",  "Cook",     "Rogers"};

const char* const kProfessions[] = {"Accountant",
                                    "Architect",
                                    "Attorney",
                                    "Civil engineer",
                                    "Dentist",
                                    "Pharmacist",
                                    "Physician",
                                    "Software developer",
                                    "Teacher",
                                    "Nurse",
                                    "Electrician",
                                    "Marketing manager",
                                    "Sales manager",
                                    "Purchasing agent",
                                    "Financial analyst",
                                    "Management consultant",
                                    "Graphic designer",
                                    "Journalist",
                                    "Veterinarian",
                                    "Real estate agent",
                                    "Mechanical engineer",
                                    "Chemist",
                                    "Economist",
                                    "Office manager",
                                    "Project manager",
                                    "Logistics coordinator",
                                    "Human resources manager",
                                    "IT administrator",
                                    "Plant manager",
                                    "Research scientist"};

const char* const kSolutions[] = {
    "Document management system", "Fleet tracking service",   "Office network installation",
    "Accounting software",        "Managed printing",         "Cloud backup",
    "Point of sale terminals",    "Video conferencing rooms", "Security cameras",
    "Sales training course",      "Payroll service",          "Energy audit",
    "Website redesign",           "Warehouse shelving",       "Maintenance contract"};

const char* const kJobTitles[] = {"Chief Executive Officer",
                                  "Chief Financial Officer",
                                  "Purchasing Manager",
                                  "Operations Manager",
                                  "IT Manager",
                                  "Office Manager",
                                  "Sales Director",
                                  "Marketing Director",
                                  "Plant Manager",
                                  "Head of Facilities",
                                  "Project Lead",
                                  "Procurement Officer",
                                  "General Manager",
                                  "Owner",
                                  "Controller"};

const char* const kDepartments[] = {"Sales",      "Purchasing",      "Finance",   "IT",
                                    "Operations", "Human Resources", "Marketing", "Engineering",
                                    "Legal",      "Administration"};

const char* const kLanguages[] = {"English", "Spanish",    "French",  "German",
                                  "Italian", "Portuguese", "Chinese", "Arabic"};

const char* const kHobbies[] = {"Golf",      "Tennis",      "Reading", "Sailing",
                                "Cooking",   "Photography", "Hiking",  "Chess",
                                "Gardening", "Cycling",     "Music",   "Travel"};

const char* const kNotes[] = {
    "Prefers calls in the morning.",        "Decides together with the finance team.",
    "Asked for a price list by e-mail.",    "Budget is approved at the start of each quarter.",
    "Interested in a trial before buying.", "Compares us with two other suppliers.",
    "Happy with the last delivery.",        "Wants references from the same industry."};

const char* const kProspectingData[] = {
    "Met at the spring trade show",        "Answered the direct mail campaign",
    "Named by an existing customer",       "Found in the business directory",
    "Attended our product seminar",        "Called the sales line",
    "Visited our stand at the conference", "Introduced by the chamber of commerce"};

const char* const kSalesReps[] = {"Olivia Grant", "Marcus Reed",   "Hannah Brooks",
                                  "Victor Lane",  "Chloe Bennett", "Owen Fisher"};

const char* const kAccountPrefixes[] = {"Blue",    "North",     "Silver",  "Summit",   "Pioneer",
                                        "Harbor",  "Evergreen", "Granite", "Cedar",    "Atlas",
                                        "Beacon",  "Crescent",  "Falcon",  "Meridian", "Orchard",
                                        "Redwood", "Sterling",  "Trident", "Vantage",  "Willow"};
const char* const kAccountCores[] = {"Systems",  "Logistics", "Foods",     "Health",   "Energy",
                                     "Media",    "Motors",    "Analytics", "Supply",   "Labs",
                                     "Textiles", "Builders",  "Pharma",    "Networks", "Travel"};
const char* const kAccountForms[] = {"Inc.", "Ltd.", "LLC", "Group", "Corp.", "& Co."};

const char* const kAccountComments[] = {
    "Long-standing customer; pays on time.",   "New account won last year.",
    "Frame agreement renewed every January.",  "Buys through a central purchasing office.",
    "Several sites; the head office decides.", "Asked for quarterly business reviews."};

const char* const kStreetNames[] = {"Oak",    "Maple",  "Pine",       "Cedar",   "Elm",
                                    "Lake",   "Hill",   "Park",       "Main",    "Church",
                                    "Mill",   "River",  "Spring",     "Sunset",  "Highland",
                                    "Forest", "Meadow", "Washington", "Lincoln", "Franklin"};
const char* const kStreetKinds[] = {"Street", "Avenue", "Road", "Lane", "Drive", "Boulevard"};

// A city with the patterns of its postal codes and telephone numbers; every '#' becomes
// a digit. The telephone ranges are the ones set aside for fiction where there are any.
struct City {
    const char* name;
    const char* state;
    const char* country;
    const char* postalCode;
    const char* phone;
};
const City kCities[] = {{"Chicago", "IL", "United States", "606##", "+1 312 555 01##"},
                        {"Boston", "MA", "United States", "021##", "+1 617 555 01##"},
                        {"Denver", "CO", "United States", "802##", "+1 303 555 01##"},
                        {"Seattle", "WA", "United States", "981##", "+1 206 555 01##"},
                        {"Austin", "TX", "United States", "787##", "+1 512 555 01##"},
                        {"Atlanta", "GA", "United States", "303##", "+1 404 555 01##"},
                        {"Phoenix", "AZ", "United States", "850##", "+1 602 555 01##"},
                        {"Portland", "OR", "United States", "972##", "+1 503 555 01##"},
                        {"Columbus", "OH", "United States", "432##", "+1 614 555 01##"},
                        {"Nashville", "TN", "United States", "372##", "+1 615 555 01##"},
                        {"San Diego", "CA", "United States", "921##", "+1 619 555 01##"},
                        {"Minneapolis", "MN", "United States", "554##", "+1 612 555 01##"},
                        {"Toronto", "ON", "Canada", "M5V #A#", "+1 416 555 01##"},
                        {"Vancouver", "BC", "Canada", "V6B #C#", "+1 604 555 01##"},
                        {"London", "England", "United Kingdom", "EC1A #BB", "+44 20 7946 0###"},
                        {"Manchester", "England", "United Kingdom", "M1 #AE", "+44 161 496 0###"},
                        {"Sydney", "NSW", "Australia", "2000", "+61 2 5550 ####"},
                        {"Melbourne", "VIC", "Australia", "3000", "+61 3 5550 ####"}};

const char* const kActions[] = {"Call",
                                "Visit",
                                "Send the proposal",
                                "Product demo",
                                "Follow-up call",
                                "Lunch meeting",
                                "Contract review",
                                "Quarterly review",
                                "Send the invoice",
                                "Meet at the trade show"};

struct FileKind {
    const char* stem;
    const char* extension;
    const char* description;
};
const FileKind kFileKinds[] = {{"contract", "pdf", "Signed contract"},
                               {"offer", "docx", "Price offer"},
                               {"minutes", "odt", "Meeting minutes"},
                               {"forecast", "xlsx", "Order forecast"},
                               {"catalogue", "pdf", "Product catalogue"}};

const int kReminderMinutes[] = {0, 5, 10, 15, 30, 60};
constexpr int kQuestions = 24;
const QDate kFirstCalendarDay(2026, 1, 1);

template <typename T, std::size_t N> constexpr int count(const T (&)[N]) {
    return int(N);
}

// ---------------------------------------------------------------------------------------

// The one source of chance. Only the raw 32-bit output of std::mt19937 is used, scaled
// without the standard distributions, so the rows are the same with every library.
class Random {
public:
    explicit Random(quint32 seed) : engine_(seed) {}

    // 0 <= result < n
    int below(int n) { return int((quint64(engine_()) * quint64(n)) >> 32); }
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }
    bool percent(int chance) { return below(100) < chance; }
    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) {
        return items[below(int(N))];
    }
    const QByteArray& pick(const std::vector<QByteArray>& items) {
        return items[std::size_t(below(int(items.size())))];
    }
    QByteArray digits(const char* pattern) {
        QByteArray out(pattern);
        for (char& c : out)
            if (c == '#')
                c = char('0' + below(10));
        return out;
    }
    QDate dayIn(int firstYear, int lastYear) {
        const QDate start(between(firstYear, lastYear), 1, 1);
        return start.addDays(below(start.daysInYear()));
    }

private:
    std::mt19937 engine_;
};

// A value list in UTF-8, ready to bind.
std::vector<QByteArray> utf8(const QStringList& list) {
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
    Insert(sqlite3* db, const char* table, std::initializer_list<const char*> columns)
        : db_(db), columns_(columns), kept_(columns.size()), statement_(db, sql(table, columns)) {}

    // The text is kept (shared, not copied) until the row is written, so SQLite need not
    // copy it either.
    Insert& text(const char* column, QByteArray value) {
        const int at = slot(column);
        QByteArray& kept = kept_[std::size_t(at - 1)];
        kept = std::move(value);
        return bound(sqlite3_bind_text(statement_.handle(), at, kept.constData(), int(kept.size()),
                                       SQLITE_STATIC));
    }
    // A text that lives as long as the program.
    Insert& text(const char* column, const char* value) {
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
        if (std::size_t(next_ - 1) != columns_.size())
            throw DataError(QStringLiteral("Sample data: %1 of %2 values bound")
                                .arg(next_ - 1)
                                .arg(columns_.size()));
        statement_.exec();
        statement_.reset();
        next_ = 1;
        return sqlite3_last_insert_rowid(db_);
    }

private:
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
        const std::size_t at = std::size_t(next_ - 1);
        if (at >= columns_.size() || std::strcmp(columns_[at], column) != 0)
            throw DataError(QStringLiteral("Sample data: '%1' bound out of order")
                                .arg(QString::fromLatin1(column)));
        return next_;
    }

    Insert& bound(int rc) {
        if (rc != SQLITE_OK)
            throw DataError(QString::fromUtf8(sqlite3_errmsg(db_)));
        ++next_;
        return *this;
    }

    sqlite3* db_;
    std::vector<const char*> columns_;
    std::vector<QByteArray> kept_;
    Statement statement_;
    int next_ = 1;
};

void execute(sqlite3* db, const char* sql) {
    Statement s(db, QString::fromLatin1(sql));
    s.exec();
}

// The sqlite3 handle, closed however the filling ends.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

// "9:30 AM", the en_US short time.
QByteArray clockText(int minutes) {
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
    return QByteArray::number(date.month()) + '/' + QByteArray::number(date.day()) + '/' +
           QByteArray::number(date.year());
}

// The moment of a date and a number of minutes after its midnight, in the stored form.
double moment(const QDate& date, int minutes) {
    return toDays(QDateTime(date, QTime::fromMSecsSinceStartOfDay(minutes * 60000), Qt::UTC));
}

QByteArray lower(const char* text) {
    QByteArray out(text);
    out = out.toLower();
    out.replace(' ', "");
    return out;
}

struct Address {
    QByteArray street, city, state, postalCode, country, postOfficeBox, phonePattern;
};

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

QByteArray oneLine(const Address& a) {
    return a.street + ", " + a.city + ", " + a.state + ' ' + a.postalCode + ", " + a.country;
}

struct Account {
    QByteArray name, domain, industry, size, mainTel;
    Address address;
};

// The values lists, converted once.
struct Lists {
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
    Filler(sqlite3* db, const SampleSize& size) : db_(db), size_(size), random_(size.seed) {}

    SampleCounts run() {
        const int contacts = std::max(0, size_.contacts);
        const int accounts = size_.accounts >= 0 ? size_.accounts
                             : contacts > 0      ? std::max(1, contacts / 100)
                                                 : 0;
        const int days = size_.days >= 0 ? size_.days : std::min(365, contacts / 50 + 1);
        writeAccounts(accounts);
        writeContacts(contacts);
        writeCalendar(days, std::max(0, size_.eventsPerDay));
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
        QSet<QByteArray> names;
        accounts_.reserve(std::size_t(accounts));
        for (int i = 0; i < accounts; ++i) {
            const char* prefix = random_.pick(kAccountPrefixes);
            const char* core = random_.pick(kAccountCores);
            Account a;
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
            a.mainTel = random_.digits(a.address.phonePattern);
            const Address local = makeAddress(random_);
            const QByteArray taxNumber = random_.digits("##-#######");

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
            const qint64 accountId = account.run();
            ++counts_.accounts;

            const int files = random_.between(0, 3);
            for (int f = 0; f < files; ++f) {
                const FileKind& kind = random_.pick(kFileKinds);
                const QDate date = random_.dayIn(2024, 2026);
                const int minutes = random_.between(32, 71) * 15;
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
        const int first = random_.below(count(kHobbies));
        const int second = (first + 1 + random_.below(count(kHobbies) - 1)) % count(kHobbies);
        return QByteArray(kHobbies[first]) + ", " + kHobbies[second];
    }

    void writeContacts(int contacts) {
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
        contactNames_.reserve(std::size_t(contacts));
        contactCompanies_.reserve(std::size_t(contacts));
        for (int i = 0; i < contacts; ++i) {
            const int genderIndex = random_.below(int(lists_.gender.size()));
            const QByteArray& gender = lists_.gender[std::size_t(genderIndex)];
            const bool female = gender == "Female";
            const char* first =
                female ? random_.pick(kFemaleFirstNames) : random_.pick(kMaleFirstNames);
            const char* last = random_.pick(kLastNames);
            QByteArray name = QByteArray(first) + ' ' + last;
            QByteArray mailbox = lower(first) + '.' + lower(last);
            if (names.contains(name)) {
                name += ' ' + QByteArray::number(i + 1);
                mailbox += QByteArray::number(i + 1);
            }
            names.insert(name);

            const Account* account =
                accounts_.empty() ? nullptr
                                  : &accounts_[std::size_t(random_.below(int(accounts_.size())))];
            const Address business = account ? account->address : makeAddress(random_);
            const Address home = makeAddress(random_);
            const QByteArray domain = account ? account->domain : QByteArray("example.com");
            const QByteArray& household = random_.pick(lists_.household);
            const bool married = household.startsWith("Married");
            const bool children = household.contains("children");
            QByteArray childNames;
            if (children) {
                const int n = random_.between(1, 3);
                for (int c = 0; c < n; ++c) {
                    if (c > 0)
                        childNames += ", ";
                    childNames += random_.percent(50) ? random_.pick(kFemaleFirstNames)
                                                      : random_.pick(kMaleFirstNames);
                }
            }
            const QByteArray spouse = married
                                          ? QByteArray(female ? random_.pick(kMaleFirstNames)
                                                              : random_.pick(kFemaleFirstNames)) +
                                                ' ' + last
                                          : QByteArray();
            const QByteArray telB1 = random_.digits(business.phonePattern);
            const int profession = random_.below(count(kProfessions));
            const QByteArray email1 = mailbox + '@' + domain;

            person.integer("CompanyID", 1)
                .text("Name", name)
                .text("Email", email1)
                .text("Mobile", random_.digits(home.phonePattern))
                .text("Info", random_.pick(kNotes))
                .text("JobTitle", random_.pick(kJobTitles))
                .text("Company", account ? account->name : QByteArray())
                .text("Address", oneLine(business))
                .text("Profession", kProfessions[profession])
                .real("Anniversary", toDays(random_.dayIn(1975, 2024)))
                .real("Birthday", toDays(random_.dayIn(1950, 2000)))
                .text("BAStreet", business.street)
                .text("BAState", business.state)
                .text("BAPostOfficeBox", business.postOfficeBox)
                .text("BACountry", business.country)
                .text("BACity", business.city)
                .text("Gender", gender)
                .text("Household", household)
                .text("Children", childNames)
                .text("Spouse", spouse)
                .text("Language", random_.pick(kLanguages))
                .text("PrimaryTel", telB1)
                .text("Title", random_.pick(female ? lists_.femaleTitles : lists_.maleTitles))
                .text("FaxB1", random_.digits(business.phonePattern))
                .text("HAStreet", home.street)
                .text("HAState", home.state)
                .text("HAPostOfficeBox", home.postOfficeBox)
                .text("HACountry", home.country)
                .text("HACity", home.city)
                .text("AssistantName", fullName(kFemaleFirstNames))
                .text("ManagerName", fullName(kMaleFirstNames))
                .text("ProspectingMethod", random_.pick(lists_.prospecting))
                .text("Areminder", random_.percent(50) ? lists::kFlagTrue : lists::kFlagFalse)
                .text("Breminder", random_.percent(50) ? lists::kFlagTrue : lists::kFlagFalse)
                .text("BAPostalCode", business.postalCode)
                .text("HAPostalCode", home.postalCode)
                .text("TelH1", random_.digits(home.phonePattern))
                .text("TelH2", random_.digits(home.phonePattern))
                .text("FaxH", random_.digits(home.phonePattern))
                .text("FaxB2", random_.digits(business.phonePattern))
                .text("Telex", random_.digits("######"))
                .text("Email1", email1)
                .text("Email2", mailbox + "@mail.example.org")
                .text("HomePage", "https://" + lower(first) + lower(last) + ".example.net")
                .text("WebPage", "https://www." + domain)
                .text("TelB1", telB1)
                .text("TelB2", random_.digits(business.phonePattern))
                .text("Ext", random_.digits("###"))
                .text("TelMain", account ? account->mainTel : telB1)
                .text("Hobbies", hobbies())
                .text("Department", random_.pick(kDepartments))
                .text("EducationLevel", random_.pick(lists_.education))
                .text("Income", random_.pick(lists_.income))
                .integer("ProfessionID", profession + 1)
                .text("ReferredBy",
                      fullName(random_.percent(50) ? kMaleFirstNames : kFemaleFirstNames))
                .text("MailingAddress", random_.pick(lists_.addressChoice))
                .text("BillingAddress", random_.pick(lists_.addressChoice))
                .text("ProspectingData", random_.pick(kProspectingData))
                .text("CompanySize", account ? account->size : random_.pick(lists_.companySize))
                .text("Industry", account ? account->industry : random_.pick(lists_.industry))
                .text("CustoemrImportance", random_.pick(lists_.importance))
                .text("PersonType",
                      random_.percent(5) ? QByteArray() : random_.pick(lists_.personType))
                .text("OfferedSolution", random_.pick(kSolutions))
                .text("ApproachType", random_.pick(lists_.approach))
                .text("Innovation", random_.pick(lists_.innovation))
                .text("TelCallback", mailbox + "@voice." + domain);
            const qint64 personId = person.run();
            ++counts_.contacts;
            contactNames_.push_back(name);
            contactCompanies_.push_back(account ? account->name : QByteArray());

            for (int f = 0; f < size_.followUpsPerContact; ++f) {
                const QDate day = random_.dayIn(2026, 2026);
                const int method = random_.below(int(lists_.contactMethod.size()));
                const char* solution = random_.pick(kSolutions);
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

            // Every tenth contact has answered the questionnaire.
            if (size_.questionnaires && (i + 1) % 10 == 0) {
                for (int q = 1; q <= kQuestions; ++q) {
                    answer.integer("PersonID", personId)
                        .integer("QuestionID", q)
                        .integer("Answer", random_.below(2));
                    answer.run();
                    ++counts_.answers;
                }
            }
        }
    }

    void writeCalendar(int days, int eventsPerDay) {
        Insert day(db_, "CalendarDays", {"Day"});
        Insert event(db_, "CalendarEvents",
                     {"Time", "Account", "Contact", "Action", "Reminder", "DayID", "StartTime",
                      "EndTime", "ReminderBefore"});
        std::vector<int> starts(static_cast<std::size_t>(eventsPerDay));
        for (int d = 0; d < days; ++d) {
            const QDate date = kFirstCalendarDay.addDays(d);
            day.text("Day", dateText(date));
            const qint64 dayId = day.run();
            ++counts_.days;

            // Quarter hours from 8:00 AM to 5:30 PM, in the order of the day.
            for (int& start : starts)
                start = random_.between(32, 70) * 15;
            std::sort(starts.begin(), starts.end());
            for (const int start : starts) {
                const int end = start + random_.between(1, 8) * 15;
                const int before = random_.pick(kReminderMinutes);
                const bool withContact = !contactNames_.empty();
                const std::size_t who =
                    withContact ? std::size_t(random_.below(int(contactNames_.size()))) : 0;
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

    sqlite3* db_;
    SampleSize size_;
    Random random_;
    Lists lists_;
    SampleCounts counts_;
    std::vector<Account> accounts_;
    std::vector<QByteArray> contactNames_, contactCompanies_;
    qint64 fileNumber_ = 0;
};

} // namespace

SampleCounts fillSampleData(const QString& databasePath, const SampleSize& size) {
    Connection connection;
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &connection.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString message = connection.db ? QString::fromUtf8(sqlite3_errmsg(connection.db))
                                              : QStringLiteral("out of memory");
        throw DataError(QStringLiteral("Could not open '%1': %2").arg(databasePath, message));
    }
    sqlite3* db = connection.db;
    // A big page cache keeps the indexes of People in memory while the rows go in.
    execute(db, "PRAGMA cache_size = -65536");
    // A rollback journal for the one big transaction: the new pages then go to the file
    // once, not to the write-ahead log first and the file after. The file is put back in
    // WAL mode afterwards (the programs also ask for it whenever they open the file).
    // Where another connection holds the file the mode stays WAL, which is only slower.
    const auto tryExecute = [db](const char* sql) {
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    };
    tryExecute("PRAGMA journal_mode = DELETE");
    SampleCounts counts;
    try {
        execute(db, "BEGIN IMMEDIATE");
        try {
            Filler filler(db, size);
            counts = filler.run();
            execute(db, "COMMIT");
        } catch (...) {
            tryExecute("ROLLBACK");
            throw;
        }
    } catch (...) {
        tryExecute("PRAGMA journal_mode = WAL");
        throw;
    }
    tryExecute("PRAGMA journal_mode = WAL");
    return counts;
}

} // namespace px
