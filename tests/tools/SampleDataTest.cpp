/*
 * Checks px::fillSampleData by filling new databases, made with px::createDatabase in temporary
 * folders, and reading them back through ReadOnlyDatabase. Most tests share one suite-wide
 * database of 1000 contacts. It is built once in SetUpTestSuite, so those tests only read it.
 * Tests that need other sizes, seeds or a failure build their own FilledDatabase. The checks
 * compare the returned SampleCounts with table row counts and test values against px::lists and
 * the px::schemaTable definitions. They also compare whole result sets from two fillings to show
 * what a seed fixes.
 */
#include "SampleData.h"

#include "ReadOnlyDatabase.h"
#include "data/DataError.h"
#include "data/DatabaseFile.h"
#include "data/DateTimes.h"
#include "data/Schema.h"
#include "data/ValueLists.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using pxtest::ReadOnlyDatabase;

namespace {

// Used only when creating databases; ReadOnlyDatabase opens the files without it.
const QString kPassword = QStringLiteral("sample-test");

// A new database in a temporary folder, filled with the given size.
struct FilledDatabase {
    // Declared before path and counts, so the folder exists before the constructor body runs; when
    // the struct is destroyed, the folder and the database in it are removed.
    QTemporaryDir dir;
    QString path;
    px::SampleCounts counts;

    // Any exception from createDatabase or fillSampleData leaves the constructor, and the
    // temporary folder is cleaned up with it.
    explicit FilledDatabase(const px::SampleSize& size) {
        path = dir.filePath(QStringLiteral("Pellucor.px"));
        px::createDatabase(path, kPassword);
        counts = px::fillSampleData(path, size);
    }
};

// Date-times are numbers of days, never texts.
bool isNumber(const QVariant& v) {
    // SQLite hands back the column's storage class, so a whole number of days can arrive as
    // LongLong and a fractional one as Double; both count.
    return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong;
}

// The connection lives only for this one query and closes when the call returns.
std::vector<QVariantList> allRows(const QString& path, const QString& sql) {
    return ReadOnlyDatabase(path).rows(sql);
}

// The database most checks read: 1000 contacts, the other sizes derived.
class SampleDataTest : public ::testing::Test {
protected:
    // Only contacts, follow-ups per contact and seed are set; accounts, days and events are left
    // for fillSampleData to derive from the 1000 contacts.
    static void SetUpTestSuite() {
        px::SampleSize size;
        size.contacts = 1000;
        size.followUpsPerContact = 2;
        size.seed = 11;
        shared_ = std::make_unique<FilledDatabase>(size);
    }
    // Destroying the FilledDatabase removes the shared database file.
    static void TearDownTestSuite() { shared_.reset(); }

    static const FilledDatabase& filled() { return *shared_; }
    // Returned by value, which compiles even though copying is deleted, because C++17 guarantees
    // the copy is elided.
    static ReadOnlyDatabase open() { return ReadOnlyDatabase(shared_->path); }

private:
    // Shared by every SampleDataTest test, so each one must only read it; gtest does not promise
    // an order among them.
    static std::unique_ptr<FilledDatabase> shared_;
};

std::unique_ptr<FilledDatabase> SampleDataTest::shared_;

TEST_F(SampleDataTest, ReturnsTheCountsOfTheDefaultSizes) {
    const px::SampleCounts& c = filled().counts;
    EXPECT_EQ(c.contacts, 1000);
    EXPECT_EQ(c.accounts, 10); // contacts / 100
    EXPECT_EQ(c.days, 21);     // contacts / 50 + 1
    EXPECT_EQ(c.events, 63);   // three a day
    EXPECT_EQ(c.followUps, 2000);
    EXPECT_EQ(c.answers, 100 * 24); // every tenth contact
    // Related files are drawn at random, up to three per account, so with 10 accounts only the
    // range 0 to 30 is fixed.
    EXPECT_GE(c.relatedFiles, 0);
    EXPECT_LE(c.relatedFiles, 3 * c.accounts);
}

TEST_F(SampleDataTest, TablesHoldExactlyTheCountedRows) {
    const ReadOnlyDatabase db = open();
    const px::SampleCounts& c = filled().counts;
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM People"), c.contacts);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Accounts"), c.accounts);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM RelatedFiles"), c.relatedFiles);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM CalendarDays"), c.days);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM CalendarEvents"), c.events);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM PeopleFollowUp"), c.followUps);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM QuestionsMain"), c.answers);
    // The company createDatabase made is still the only one, and everybody belongs to it.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Companies"), 1);
    // CompanyID 1 is the company that createDatabase wrote.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM People WHERE CompanyID <> 1"), 0);
}

TEST_F(SampleDataTest, ProfileValuesComeFromTheirLists) {
    const ReadOnlyDatabase db = open();
    const std::vector<std::pair<const char*, const QStringList*>> fields = {
        {"Gender", &px::lists::gender()},
        {"Household", &px::lists::household()},
        {"Title", &px::lists::titles()},
        {"ProspectingMethod", &px::lists::prospectingMethod()},
        {"EducationLevel", &px::lists::educationLevel()},
        {"Income", &px::lists::income()},
        {"MailingAddress", &px::lists::addressChoice()},
        {"BillingAddress", &px::lists::addressChoice()},
        {"CompanySize", &px::lists::companySize()},
        {"Industry", &px::lists::industry()},
        {"CustoemrImportance", &px::lists::importance()},
        {"PersonType", &px::lists::personType()},
        {"ApproachType", &px::lists::approachType()},
        {"Innovation", &px::lists::innovation()},
    };
    // Each field must show at least two distinct values, and each value must be in its list.
    for (const auto& [field, list] : fields) {
        const auto values =
            db.rows(QStringLiteral("SELECT DISTINCT %1 FROM People").arg(QLatin1String(field)));
        EXPECT_GE(values.size(), 2u) << field;
        for (const QVariantList& row : values) {
            const QString value = row.at(0).toString();
            // PersonType alone may also hold an empty text.
            const bool allowedEmpty = QLatin1String(field) == QLatin1String("PersonType");
            if (allowedEmpty && value.isEmpty())
                continue;
            EXPECT_TRUE(list->contains(value)) << field << ": '" << value.toStdString() << "'";
        }
    }
    // About one in twenty has no person type.
    const qint64 noType = db.count("SELECT COUNT(*) FROM People WHERE PersonType = ''");
    // One in twenty of 1000 contacts is about 50; the bounds 10 and 120 leave room for the random
    // draws.
    EXPECT_GT(noType, 10);
    EXPECT_LT(noType, 120);
}

TEST_F(SampleDataTest, ReminderFlagsAreTrueOrFalseAndBothOccur) {
    const ReadOnlyDatabase db = open();
    for (const char* field : {"Breminder", "Areminder"}) {
        const auto values = db.rows(
            QStringLiteral("SELECT DISTINCT %1 FROM People ORDER BY 1").arg(QLatin1String(field)));
        // Exactly two distinct values; ORDER BY 1 sorts them, so the checks below hold only if
        // kFlagFalse sorts before kFlagTrue.
        ASSERT_EQ(values.size(), 2u) << field;
        EXPECT_EQ(values[0].at(0).toString(), QString::fromLatin1(px::lists::kFlagFalse));
        EXPECT_EQ(values[1].at(0).toString(), QString::fromLatin1(px::lists::kFlagTrue));
    }
}

TEST_F(SampleDataTest, EveryFieldIsFilled) {
    const ReadOnlyDatabase db = open();
    // Texts that are empty when they do not apply: no children, no spouse, no type.
    const QSet<QString> mayBeEmpty = {QStringLiteral("Children"), QStringLiteral("Spouse"),
                                      QStringLiteral("PersonType"), QStringLiteral("Ethnic")};
    for (const char* table : {"People", "Accounts", "RelatedFiles", "PeopleFollowUp",
                              "QuestionsMain", "CalendarDays", "CalendarEvents"}) {
        // schemaTable gives null for a name it does not know; the ASSERT stops the test before
        // that pointer is used.
        const px::TableDef* def = px::schemaTable(QString::fromLatin1(table));
        ASSERT_NE(def, nullptr) << table;
        for (const px::FieldDef& f : def->fields) {
            if (mayBeEmpty.contains(f.name))
                continue;
            // QString::arg with two arguments replaces every %2, so both uses take the quoted
            // field name; the table names are the fixed literals above.
            const qint64 missing =
                db.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL OR %2 = ''")
                             .arg(QLatin1String(table), px::quoteIdentifier(f.name)));
            EXPECT_EQ(missing, 0) << table << "." << f.name.toStdString();
        }
    }
}

TEST_F(SampleDataTest, TextsFitTheirFields) {
    const ReadOnlyDatabase db = open();
    for (const px::TableDef& t : px::schemaTables()) {
        for (const px::FieldDef& f : t.fields) {
            // Only Text fields with a nonzero size are compared.
            if (f.type != px::FieldType::Text || f.size == 0)
                continue;
            // IFNULL turns the NULL that MAX gives for an empty table into 0, so empty tables
            // pass. LENGTH counts characters, not bytes.
            const qint64 longest =
                db.count(QStringLiteral("SELECT IFNULL(MAX(LENGTH(%1)), 0) FROM %2")
                             .arg(px::quoteIdentifier(f.name), px::quoteIdentifier(t.name)));
            EXPECT_LE(longest, f.size) << t.name.toStdString() << "." << f.name.toStdString();
        }
    }
}

TEST_F(SampleDataTest, CompanyNamesAreTheAccountNames) {
    const ReadOnlyDatabase db = open();
    EXPECT_EQ(db.count("SELECT COUNT(DISTINCT AccountName) FROM Accounts"),
              filled().counts.accounts);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM People "
                       "WHERE Company NOT IN (SELECT AccountName FROM Accounts)"),
              0);
    // With a thousand contacts every one of the ten accounts has some.
    EXPECT_EQ(db.count("SELECT COUNT(DISTINCT Company) FROM People"), filled().counts.accounts);
    // No two contacts share a name.
    EXPECT_EQ(db.count("SELECT COUNT(DISTINCT Name) FROM People"), filled().counts.contacts);
    // The pattern asks for at least one character before the @, at least one after it, and then a
    // dot somewhere later.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM People WHERE Email1 NOT LIKE '%_@_%.%' "
                       "OR Email2 NOT LIKE '%_@_%.%'"),
              0);
    // Which distinct values appear depends on the random draws, so the number of professions and
    // offered solutions is checked as a range.
    EXPECT_LE(db.count("SELECT COUNT(DISTINCT Profession) FROM People"), 30);
    EXPECT_GE(db.count("SELECT COUNT(DISTINCT Profession) FROM People"), 25);
    EXPECT_LE(db.count("SELECT COUNT(DISTINCT OfferedSolution) FROM People"), 15);
    EXPECT_GE(db.count("SELECT COUNT(DISTINCT OfferedSolution) FROM People"), 10);
}

TEST_F(SampleDataTest, AccountValuesComeFromTheirLists) {
    const ReadOnlyDatabase db = open();
    for (const QVariantList& row :
         db.rows("SELECT AccountIndustry, AccountSize, Importance FROM Accounts")) {
        EXPECT_TRUE(px::lists::industry().contains(row[0].toString()));
        EXPECT_TRUE(px::lists::companySize().contains(row[1].toString()));
        EXPECT_TRUE(px::lists::importance().contains(row[2].toString()));
    }
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM RelatedFiles "
                       "WHERE AccountID NOT IN (SELECT AccountID FROM Accounts)"),
              0);
    // The subquery lists each account that has more than three related files.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM (SELECT AccountID FROM RelatedFiles "
                       "GROUP BY AccountID HAVING COUNT(*) > 3)"),
              0);
    // typeof reports 'real' or 'integer' for numeric storage, so a Date stored as text fails here.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM RelatedFiles WHERE OPENFILE <> 'Open' "
                       "OR FilePath NOT LIKE '/home/user/Documents/%' "
                       "OR typeof(Date) NOT IN ('real', 'integer')"),
              0);
}

TEST_F(SampleDataTest, BirthdaysAndAnniversariesSpreadOverTheYear) {
    const ReadOnlyDatabase db = open();
    QSet<int> birthdayMonths, anniversaryMonths;
    for (const QVariantList& row : db.rows("SELECT Birthday, Anniversary FROM People")) {
        // Whole days: the DATETIME column may keep them as integers.
        ASSERT_TRUE(isNumber(row[0]));
        ASSERT_TRUE(isNumber(row[1]));
        // fromDays turns the stored day number back into a QDateTime.
        const QDate birthday = px::fromDays(row[0].toDouble()).date();
        const QDate anniversary = px::fromDays(row[1].toDouble()).date();
        EXPECT_GE(birthday.year(), 1950);
        EXPECT_LE(birthday.year(), 2000);
        // Birthdays carry no time of day: converted back, they fall at midnight.
        EXPECT_EQ(px::fromDays(row[0].toDouble()).time(), QTime(0, 0));
        birthdayMonths.insert(birthday.month());
        anniversaryMonths.insert(anniversary.month());
    }
    // With 1000 contacts, every month must appear at least once for each date.
    EXPECT_EQ(birthdayMonths.size(), 12);
    EXPECT_EQ(anniversaryMonths.size(), 12);
}

TEST_F(SampleDataTest, FollowUpsUseTheListsAndTheMethodNumbers) {
    const ReadOnlyDatabase db = open();
    const QStringList& methods = px::lists::contactMethod();
    for (const QVariantList& row :
         db.rows("SELECT ContactMethod, FUContactMethod, SaleStatus, RoleInSale, FUDate, "
                 "ExpectedOrderDate, ExpextedOrderValue, typeof(ExpextedOrderValue) "
                 "FROM PeopleFollowUp")) {
        // FUContactMethod is a 1-based index into contactMethod. For example, method 1 must go
        // with the text methods.at(0). The ASSERTs keep at() inside the list.
        const int method = row[1].toInt();
        ASSERT_GE(method, 1);
        ASSERT_LE(method, 6);
        EXPECT_EQ(row[0].toString(), methods.at(method - 1));
        EXPECT_TRUE(px::lists::saleStatus().contains(row[2].toString()));
        EXPECT_TRUE(px::lists::roleInSale().contains(row[3].toString()));
        EXPECT_TRUE(isNumber(row[4]));
        EXPECT_TRUE(isNumber(row[5]));
        // The expected order date must fall strictly after the follow-up date.
        EXPECT_GT(row[5].toDouble(), row[4].toDouble());
        EXPECT_GT(row[6].toLongLong(), 0);
        // The order value must be stored as an integer, not as a real or a text.
        EXPECT_EQ(row[7].toString(), QStringLiteral("integer"));
    }
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM PeopleFollowUp "
                       "WHERE PersonID NOT IN (SELECT PersonID FROM People)"),
              0);
}

TEST_F(SampleDataTest, QuestionnairesHaveTwentyFourAnswers) {
    const ReadOnlyDatabase db = open();
    // Every tenth of the 1000 contacts gives 100 people with answers.
    EXPECT_EQ(db.count("SELECT COUNT(DISTINCT PersonID) FROM QuestionsMain"), 100);
    // The subquery lists each person whose answers are not exactly the questions 1 to 24, once
    // each. The count, the distinct count, the minimum and the maximum must all agree.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM (SELECT PersonID FROM QuestionsMain GROUP BY "
                       "PersonID HAVING COUNT(*) <> 24 OR COUNT(DISTINCT QuestionID) <> 24 "
                       "OR MIN(QuestionID) <> 1 OR MAX(QuestionID) <> 24)"),
              0);
    // Answers are 0 or 1 only, and both values must occur.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM QuestionsMain WHERE Answer NOT IN (0, 1)"), 0);
    EXPECT_GT(db.count("SELECT COUNT(*) FROM QuestionsMain WHERE Answer = 1"), 0);
    EXPECT_GT(db.count("SELECT COUNT(*) FROM QuestionsMain WHERE Answer = 0"), 0);
}

TEST_F(SampleDataTest, CalendarDaysAreUniqueAndConsecutive) {
    const ReadOnlyDatabase db = open();
    EXPECT_EQ(db.count("SELECT COUNT(DISTINCT Day) FROM CalendarDays"), filled().counts.days);
    const auto days = db.rows("SELECT Day FROM CalendarDays ORDER BY DayID");
    ASSERT_EQ(qint64(days.size()), filled().counts.days);
    // Days are stored as M/d/yyyy texts, beginning with the first of January 2026.
    EXPECT_EQ(days.front().at(0).toString(), QStringLiteral("1/1/2026"));
    for (std::size_t i = 0; i < days.size(); ++i) {
        const QDate date = QDate::fromString(days[i].at(0).toString(), QStringLiteral("M/d/yyyy"));
        // Ordered by DayID, row i must be i days after the first. With 21 days, the last row is
        // 1/21/2026.
        EXPECT_EQ(date, QDate(2026, 1, 1).addDays(qint64(i)))
            << days[i].at(0).toString().toStdString();
    }
}

TEST_F(SampleDataTest, EventTimeIsTheStartLessTheReminder) {
    const ReadOnlyDatabase db = open();
    // Parsing uses the US English locale, so the AM/PM marker of the "h:mm AP" format is read.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const auto events =
        db.rows("SELECT d.Day, e.StartTime, e.EndTime, e.ReminderBefore, e.Time, e.Reminder, "
                "e.Contact, e.Account, e.Action FROM CalendarEvents e "
                "JOIN CalendarDays d ON d.DayID = e.DayID ORDER BY e.EventID");
    ASSERT_EQ(qint64(events.size()), filled().counts.events);
    for (const QVariantList& e : events) {
        const QDate day = QDate::fromString(e[0].toString(), QStringLiteral("M/d/yyyy"));
        const QTime start = us.toTime(e[1].toString(), QStringLiteral("h:mm AP"));
        const QTime end = us.toTime(e[2].toString(), QStringLiteral("h:mm AP"));
        const int before = e[3].toInt();
        ASSERT_TRUE(day.isValid());
        ASSERT_TRUE(start.isValid()) << e[1].toString().toStdString();
        ASSERT_TRUE(end.isValid()) << e[2].toString().toStdString();
        EXPECT_LT(start, end);
        // ReminderBefore is a number of minutes from this fixed set.
        EXPECT_TRUE(QList<int>({0, 5, 10, 15, 30, 60}).contains(before));

        ASSERT_TRUE(isNumber(e[4]));
        const double stored = e[4].toDouble();
        // One minute is 1/1440 of a day. For example, a 9:00 AM start with 15 minutes before is
        // stored 15/1440 (about 0.0104) days earlier, at 8:45 AM.
        const double expected = px::toDays(QDateTime(day, start)) - before / 1440.0;
        EXPECT_NEAR(stored, expected, 1e-9);
        // A near match is not enough; the stored and expected values must also give the same
        // wholeMinutes result.
        EXPECT_EQ(px::wholeMinutes(stored), px::wholeMinutes(expected));
        const QDateTime alert = px::fromDays(stored);
        EXPECT_EQ(alert.time().second(), 0);
        EXPECT_EQ(alert.time().msec(), 0);
        // Converted back, the stored value must be the exact alert time, with no stray seconds or
        // milliseconds.
        EXPECT_EQ(alert, QDateTime(day, start).addSecs(-60 * before));

        EXPECT_TRUE(e[5].toInt() == 0 || e[5].toInt() == 1);
        // The contact of the event works for the account it names.
        EXPECT_EQ(
            db.count("SELECT COUNT(*) FROM People WHERE Name = ? AND Company = ?", {e[6], e[7]}),
            1);
        EXPECT_FALSE(e[8].toString().isEmpty());
    }
}

TEST_F(SampleDataTest, GivesTheFirstCompanyProjectsWithSubprojectsHistoryAndRoles) {
    const px::SampleCounts& c = filled().counts;
    // For 1000 contacts, three per level gives 3 projects, 3 × 3 = 9 subprojects, and 9 × 3 = 27
    // history steps and 27 roles.
    EXPECT_EQ(c.companies, 1); // one per 1,000 contacts
    EXPECT_EQ(c.projects, 3);
    EXPECT_EQ(c.subprojects, 9);
    EXPECT_EQ(c.history, 27);
    EXPECT_EQ(c.roles, 27);
    const ReadOnlyDatabase db = open();
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Projects"), c.projects);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM SubProjects"), c.subprojects);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM SubProjectHistory"), c.history);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Business"), c.roles);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Projects WHERE CompanyID <> 1"), 0);
}

TEST_F(SampleDataTest, OpportunityRowsAreFilledAndLinked) {
    const ReadOnlyDatabase db = open();
    for (const char* table : {"Projects", "SubProjects", "SubProjectHistory", "Business"}) {
        const px::TableDef* def = px::schemaTable(QString::fromLatin1(table));
        ASSERT_NE(def, nullptr) << table;
        for (const px::FieldDef& f : def->fields) {
            // Unlike EveryFieldIsFilled, no field is excused from being filled here.
            const qint64 missing =
                db.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL OR %2 = ''")
                             .arg(QLatin1String(table), px::quoteIdentifier(f.name)));
            EXPECT_EQ(missing, 0) << table << "." << f.name.toStdString();
        }
    }
    // Every link names an existing row, and the reference keys exist.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM SubProjects WHERE ProjectID NOT IN (SELECT "
                       "ProjectID FROM Projects) OR SizeID NOT IN (SELECT ID FROM "
                       "SubProjectSize) OR SubProjectTypeID NOT IN (SELECT SPTypeID FROM "
                       "SubProjectType)"),
              0);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM SubProjectHistory WHERE SubProjectID NOT IN "
                       "(SELECT SubProjectID FROM SubProjects) OR SubProjectStatusID NOT IN "
                       "(SELECT SPStatusID FROM SubProjectStatus)"),
              0);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Business WHERE PersonID NOT IN (SELECT PersonID "
                       "FROM People) OR SubProjectID NOT IN (SELECT SubProjectID FROM "
                       "SubProjects)"),
              0);
    // A contact has one role at most in a subproject.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM (SELECT DISTINCT PersonID, SubProjectID FROM "
                       "Business)"),
              filled().counts.roles);
    // Flags are 0 or 1, weights from 5 to 100.
    for (const char* flag :
         {"SPDecisionMaker", "SPUser", "SPInfluencer", "SPPurchaser", "SPGateKeeper"})
        EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM Business WHERE %1 NOT IN (0, 1)")
                               .arg(QLatin1String(flag))),
                  0)
            << flag;
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Business WHERE SPWeight < 5 OR SPWeight > 100"), 0);
}

TEST_F(SampleDataTest, StatusStepsFollowEachOtherInTime) {
    const ReadOnlyDatabase db = open();
    const auto steps = db.rows("SELECT SubProjectID, SubProjectStatusID, Date FROM "
                               "SubProjectHistory ORDER BY SubProjectID, ID");
    // 9 subprojects × 3 steps = 27 rows.
    ASSERT_EQ(steps.size(), 27u);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Sorted by subproject and then by ID, each run of three rows is one subproject, and k is
        // the step within it. The steps must carry status IDs 1, 2 and 3 in turn.
        const int k = int(i % 3);
        EXPECT_EQ(steps[i][1].toInt(), k + 1) << i; // opened, qualified, proposal sent
        if (k > 0) {
            EXPECT_EQ(steps[i][0], steps[i - 1][0]);
            // Within a subproject, each step is dated later than the one before it.
            EXPECT_GT(steps[i][2].toDouble(), steps[i - 1][2].toDouble()) << i;
        }
    }
}

// Explicit sizes replace the derived ones: 10 days × 4 events = 40 events. Zero follow-ups and no
// questionnaires write no rows in those tables.
TEST(SampleData, ChosenSizesAreWrittenExactly) {
    px::SampleSize size;
    size.contacts = 40;
    size.accounts = 5;
    size.days = 10;
    size.eventsPerDay = 4;
    size.followUpsPerContact = 0;
    size.questionnaires = false;
    const FilledDatabase filled(size);
    const ReadOnlyDatabase db(filled.path);
    EXPECT_EQ(filled.counts.contacts, 40);
    EXPECT_EQ(filled.counts.accounts, 5);
    EXPECT_EQ(filled.counts.days, 10);
    EXPECT_EQ(filled.counts.events, 40);
    EXPECT_EQ(filled.counts.followUps, 0);
    EXPECT_EQ(filled.counts.answers, 0);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM People"), 40);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Accounts"), 5);
    // Related files are random, so only the returned count is compared.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM RelatedFiles"), filled.counts.relatedFiles);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM CalendarDays"), 10);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM CalendarEvents"), 40);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM PeopleFollowUp"), 0);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM QuestionsMain"), 0);
}

// A negative project, subproject, history or role value leaves the SampleSize default in place.
// companies is always passed on: in OnePerThousandContacts, -1 with 2000 contacts gives 2
// companies.
struct OpportunityCase {
    const char* name;
    int contacts, companies, projects, subprojects, history, roles;
    qint64 wantCompanies, wantProjects, wantSubprojects, wantHistory, wantRoles;
};

// gtest prints the parameter with this function, so messages show the case name instead of raw
// bytes.
void PrintTo(const OpportunityCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleOpportunities : public ::testing::TestWithParam<OpportunityCase> {};

TEST_P(SampleOpportunities, AreWrittenInTheChosenSizes) {
    const OpportunityCase& c = GetParam();
    px::SampleSize size;
    size.contacts = c.contacts;
    // Days, follow-ups and questionnaires are switched off; these cases check only the opportunity
    // counts.
    size.days = 0;
    size.followUpsPerContact = 0;
    size.questionnaires = false;
    size.companies = c.companies;
    if (c.projects >= 0)
        size.projectsPerCompany = c.projects;
    if (c.subprojects >= 0)
        size.subprojectsPerProject = c.subprojects;
    if (c.history >= 0)
        size.historyPerSubproject = c.history;
    if (c.roles >= 0)
        size.rolesPerSubproject = c.roles;
    const FilledDatabase filled(size);
    const px::SampleCounts& n = filled.counts;
    EXPECT_EQ(n.companies, c.wantCompanies);
    EXPECT_EQ(n.projects, c.wantProjects);
    EXPECT_EQ(n.subprojects, c.wantSubprojects);
    EXPECT_EQ(n.history, c.wantHistory);
    EXPECT_EQ(n.roles, c.wantRoles);
    const ReadOnlyDatabase db(filled.path);
    // The company that createDatabase wrote is still there, so the Companies table holds at least
    // one row, even in NoCompanies.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Companies"), std::max<qint64>(1, c.wantCompanies));
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Projects"), c.wantProjects);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM SubProjects"), c.wantSubprojects);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM SubProjectHistory"), c.wantHistory);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM Business"), c.wantRoles);
    // Each company, project and subproject has the same number of children.
    if (c.wantProjects > 0) {
        // Each company must own wantProjects / wantCompanies projects; in the Chosen case that is
        // 8 / 4 = 2.
        EXPECT_EQ(db.count("SELECT COUNT(*) FROM Companies WHERE (SELECT COUNT(*) FROM Projects "
                           "WHERE Projects.CompanyID = Companies.CompanyID) = ?",
                           {c.wantProjects / c.wantCompanies}),
                  c.wantCompanies);
    }
    if (c.wantRoles > 0) {
        // Each subproject must carry the same number of roles; in the Chosen case that is 120 / 40
        // = 3.
        EXPECT_EQ(db.count("SELECT COUNT(*) FROM SubProjects WHERE (SELECT COUNT(*) FROM "
                           "Business WHERE Business.SubProjectID = SubProjects.SubProjectID) = ?",
                           {c.wantRoles / c.wantSubprojects}),
                  c.wantSubprojects);
    }
}

// In Chosen, 4 companies × 2 = 8 projects, × 5 = 40 subprojects, × 6 = 240 history steps and 40 ×
// 3 = 120 roles. In RolesNoMoreThanContacts, 5 roles are asked for but only 2 contacts exist, so 2
// subprojects × 2 = 4 roles. CompaniesWithoutContacts keeps three per level, giving 6, 18 and 54,
// with no roles because there are no contacts.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SampleOpportunities,
    ::testing::Values(
        OpportunityCase{"Chosen", 20, 4, 2, 5, 6, 3, 4, 8, 40, 240, 120},
        OpportunityCase{"OnePerThousandContacts", 2000, -1, 1, 1, 1, 1, 2, 2, 2, 2, 2},
        OpportunityCase{"RolesNoMoreThanContacts", 2, 1, 1, 2, 1, 5, 1, 1, 2, 2, 4},
        OpportunityCase{"CompaniesWithoutContacts", 0, 2, -1, -1, -1, -1, 2, 6, 18, 54, 0},
        OpportunityCase{"NoCompanies", 30, 0, -1, -1, -1, -1, 0, 0, 0, 0, 0},
        OpportunityCase{"CompaniesWithoutProjects", 10, 3, 0, -1, -1, -1, 3, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<OpportunityCase>& info) {
        // Each instance is named after its case.
        return std::string(info.param.name);
    });

TEST(SampleData, LaterStepsAreWonOrLost) {
    px::SampleSize size;
    size.contacts = 5;
    size.companies = 1;
    size.projectsPerCompany = 4;
    size.subprojectsPerProject = 5;
    size.historyPerSubproject = 6;
    const FilledDatabase filled(size);
    const ReadOnlyDatabase db(filled.path);
    // The correlated subquery counts the earlier steps of the same subproject. Four or more means
    // the fifth step or later, and such a step must have status 5 or 6.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM SubProjectHistory h WHERE (SELECT COUNT(*) FROM "
                       "SubProjectHistory e WHERE e.SubProjectID = h.SubProjectID AND e.ID < "
                       "h.ID) >= 4 AND SubProjectStatusID NOT IN (5, 6)"),
              0);
    // With six steps per subproject, all six status IDs must occur.
    EXPECT_EQ(db.count("SELECT COUNT(DISTINCT SubProjectStatusID) FROM SubProjectHistory"), 6);
}

// Two fillings with the same seed, one without companies and one with three, must write the same
// rows in the other tables.
TEST(SampleData, OpportunitiesLeaveTheOtherRowsAsTheyWere) {
    px::SampleSize size;
    size.contacts = 150;
    size.seed = 9;
    size.companies = 0;
    const FilledDatabase without(size);
    size.companies = 3;
    const FilledDatabase with(size);
    for (const char* sql :
         {"SELECT * FROM People ORDER BY PersonID", "SELECT * FROM Accounts ORDER BY AccountID",
          "SELECT * FROM PeopleFollowUp ORDER BY ID",
          "SELECT * FROM CalendarEvents ORDER BY EventID"}) {
        const auto a = allRows(without.path, QString::fromLatin1(sql));
        // An empty result would make the equality check pass without showing anything.
        ASSERT_FALSE(a.empty()) << sql;
        EXPECT_TRUE(a == allRows(with.path, QString::fromLatin1(sql))) << sql;
    }
}

TEST(SampleData, SmallSizesDeriveAtLeastOneAccountAndOneDay) {
    px::SampleSize size;
    size.contacts = 7;
    const FilledDatabase filled(size);
    // With 7 contacts, the derived accounts and days are raised to at least one each. 7 / 50 + 1 =
    // 1 day gives 3 events, and fewer than ten contacts give no questionnaires.
    EXPECT_EQ(filled.counts.accounts, 1);
    EXPECT_EQ(filled.counts.days, 1);
    EXPECT_EQ(filled.counts.events, 3);
    EXPECT_EQ(filled.counts.followUps, 7);
    EXPECT_EQ(filled.counts.answers, 0);
    EXPECT_EQ(ReadOnlyDatabase(filled.path).count("SELECT COUNT(*) FROM People"), 7);
}

TEST(SampleData, DaysAreCappedAtAYear) {
    px::SampleSize size;
    size.contacts = 18300; // contacts / 50 + 1 = 367
    size.accounts = 1;
    size.eventsPerDay = 0;
    size.followUpsPerContact = 0;
    size.questionnaires = false;
    const FilledDatabase filled(size);
    // The derived 367 days are cut to 365, so the last day is the end of 2026.
    EXPECT_EQ(filled.counts.days, 365);
    const ReadOnlyDatabase db(filled.path);
    EXPECT_EQ(db.scalar("SELECT Day FROM CalendarDays ORDER BY DayID DESC LIMIT 1").toString(),
              QStringLiteral("12/31/2026"));
}

// Two fillings from the same seed must match row for row in every listed table, the opportunity
// tables included.
TEST(SampleData, TheSameSeedGivesTheSameRows) {
    px::SampleSize size;
    size.contacts = 200;
    size.seed = 5;
    const FilledDatabase first(size);
    const FilledDatabase second(size);
    for (const char* sql :
         {"SELECT * FROM People ORDER BY PersonID", "SELECT * FROM Accounts ORDER BY AccountID",
          "SELECT * FROM RelatedFiles ORDER BY RelatedFileID",
          "SELECT * FROM PeopleFollowUp ORDER BY ID",
          "SELECT * FROM CalendarEvents ORDER BY EventID",
          "SELECT * FROM Projects ORDER BY ProjectID",
          "SELECT * FROM SubProjects ORDER BY SubProjectID",
          "SELECT * FROM SubProjectHistory ORDER BY ID",
          "SELECT * FROM Business ORDER BY SubProjectID, PersonID"}) {
        const auto a = allRows(first.path, QString::fromLatin1(sql));
        const auto b = allRows(second.path, QString::fromLatin1(sql));
        // An empty table would match trivially, so each one must have rows.
        ASSERT_FALSE(a.empty()) << sql;
        EXPECT_TRUE(a == b) << sql;
    }
}

TEST(SampleData, AnotherSeedGivesOtherRows) {
    px::SampleSize size;
    size.contacts = 200;
    size.seed = 5;
    const FilledDatabase first(size);
    size.seed = 6;
    const FilledDatabase second(size);
    const auto a = allRows(first.path, QStringLiteral("SELECT * FROM People ORDER BY PersonID"));
    const auto b = allRows(second.path, QStringLiteral("SELECT * FROM People ORDER BY PersonID"));
    ASSERT_EQ(a.size(), b.size());
    std::size_t different = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            ++different;
    // A different seed must change more than half of the 200 contacts; a few rows may still match
    // by chance.
    EXPECT_GT(different, a.size() / 2);
}

TEST(SampleData, AMissingFileIsAnErrorAndIsNotMade) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.px"));
    px::SampleSize size;
    size.contacts = 10;
    // Filling a path that has no database throws DataError.
    EXPECT_THROW(px::fillSampleData(path, size), px::DataError);
    // The failed filling must not create the file.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(SampleData, AFailureLeavesNoRowsBehind) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pellucor.px"));
    px::createDatabase(path, kPassword);
    px::SampleSize size;
    size.contacts = 50;
    size.days = 3;
    // The first filling succeeds, writing 50 contacts and 3 days.
    px::fillSampleData(path, size);
    // A second filling collides with the unique calendar days after writing contacts;
    // the one transaction takes all of them back.
    EXPECT_THROW(px::fillSampleData(path, size), px::DataError);
    const ReadOnlyDatabase db(path);
    // The counts are those of the first filling alone, so none of the second filling's contacts
    // stayed behind.
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM People"), 50);
    EXPECT_EQ(db.count("SELECT COUNT(*) FROM CalendarDays"), 3);
}

} // namespace
