/*
 * Tests the contact filter's fixed table of criteria, its matching rule, its summary line, and
 * runContactFilter over contacts written with SQL. A criterion holds only when the field is not
 * null and equals the value byte for byte, after the letters A to Z are lowered in both. Criteria
 * combine with AND, and contacts of other companies never appear. Results keep the data set's
 * order and give per-row texts, e-mails and a numbered text listing. The pass posts a row being
 * edited and leaves the data set on its first record.
 */
#include "analysis/ContactFilter.h"

#include "AnalysisFixture.h"
#include "QtPrinters.h"
#include "data/DataSet.h"
#include "data/ValueLists.h"

#include <QSet>
#include <stdexcept>

namespace px {
namespace {

// The summary when no criterion is active; it also heads the text when nothing matches.
const QString NoFilters =
    QStringLiteral("You did not choose any filters. All records are displayed.");

// Collects the Name column in result order, so comparisons check both membership and order.
QStringList names(const FilterResults& results) {
    QStringList list;
    for (int i = 0; i < results.count(); ++i)
        list << results.text(i, FilterResults::Name);
    return list;
}

TEST(FilterCriteriaTable, HoldsEveryCriterionInSummaryOrderWithItsTexts) {
    const auto& table = filterCriteria();
    QStringList fields, summaryItems;
    for (const FilterCriterion& c : table) {
        fields << QString::fromLatin1(c.field);
        summaryItems << QString::fromLatin1(c.summaryItem);
    }
    // Names are compared exactly as spelled, and this order is the one filterSummaryLine follows.
    EXPECT_EQ(fields, QStringList({"Gender",
                                   "PersonType",
                                   "CustoemrImportance",
                                   "Ethnic",
                                   "Hobbies",
                                   "Household",
                                   "ProspectingMethod",
                                   "Innovation",
                                   "ApproachType",
                                   "EducationLevel",
                                   "Income",
                                   "Industry",
                                   "Company",
                                   "CompanySize",
                                   "Department",
                                   "Mobile",
                                   "JobTitle",
                                   "Profession",
                                   "HAStreet",
                                   "HACity",
                                   "HAState",
                                   "HAPostalCode",
                                   "HACountry",
                                   "HAPostOfficeBox",
                                   "BAStreet",
                                   "BACity",
                                   "BAState",
                                   "BAPostalCode",
                                   "BACountry",
                                   "BAPostOfficeBox"}));
    // Indices 7, 20 and 25 are Innovation, HAState and BACity in the list above.
    EXPECT_EQ(summaryItems.at(7), " [Diffusion of innovation: ");
    EXPECT_EQ(summaryItems.at(20), " [Home address: State/Province: ");
    // The BACity item alone ends in two blanks, which shows up as "City:  Oslo" in a summary.
    EXPECT_EQ(summaryItems.at(25), " [Business address: City:  ");
    // Every other item ends with exactly one blank.
    for (qsizetype i = 0; i < summaryItems.size(); ++i) {
        if (i != 25) {
            EXPECT_TRUE(summaryItems[i].endsWith(": ") && !summaryItems[i].endsWith(":  "))
                << summaryItems[i].toStdString();
        }
    }

    // Postal codes alone are upper case; lists exactly where the window shows drop-downs.
    QStringList upper, lists;
    for (const FilterCriterion& c : table) {
        // Only the two postal code controls force upper case.
        if (c.upperCase)
            upper << QString::fromLatin1(c.valueControl);
        if (c.values)
            lists << QString::fromLatin1(c.valueControl);
        // A criterion has a value list exactly when its control's name starts with ComboBox, 11 of
        // the 30 here.
        EXPECT_EQ(bool(c.values), QByteArray(c.valueControl).startsWith("ComboBox"))
            << c.valueControl;
    }
    EXPECT_EQ(upper, QStringList({"EditHPostalCode", "EditBPostalCode"}));
    EXPECT_EQ(lists.size(), 11);
    const FilterCriterion* size = criterionForField("CompanySize");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->values(), lists::companySize());
    EXPECT_STREQ(size->caption, "Size");
    EXPECT_STREQ(size->hint, "Company size");
    EXPECT_STREQ(criterionForField("Innovation")->hint,
                 "Diffusion of innovation rate and acceptance");
    // An unknown field gives nullptr rather than throwing.
    EXPECT_EQ(criterionForField("Nonexistent"), nullptr);
}

TEST(FilterMatching, LowersOnlyTheLettersAToZ) {
    // Digits, blanks and punctuation pass unchanged, and only A to Z change.
    EXPECT_EQ(lowerAsciiLetters("ABC xyz 09 [@]"), QByteArray("abc xyz 09 [@]"));
    // Non-ASCII letters keep their case: Ä stays Ä, É stays É.
    EXPECT_EQ(lowerAsciiLetters(QStringLiteral("ÄRGER École").toUtf8()),
              QStringLiteral("Ärger École").toUtf8());

    // field holds the raw column bytes, with nullopt standing for a NULL column; value is lowered
    // before matching, as below.
    struct Case {
        std::optional<QByteArray> field;
        QString value;
        bool holds;
    };
    // Whole-field equality only: extra words, leading or trailing blanks and null fields fail, an
    // empty field matches only an empty value, and the underscore is an ordinary character.
    const Case cases[] = {
        {QByteArray("ACME LTD"), "acme ltd", true},
        {QByteArray("Acme Ltd Europe"), "acme ltd", false},
        {QByteArray(" Acme Ltd"), "acme ltd", false},
        {QByteArray("Acme Ltd "), "acme ltd", false},
        {QByteArray(""), "", true},
        {std::nullopt, "", false},
        {std::nullopt, "x", false},
        {QByteArray(""), "x", false},
        {QStringLiteral("ÄRGER").toUtf8(), QStringLiteral("ärger"), false},
        {QStringLiteral("ÄRGER").toUtf8(), QStringLiteral("Ärger"), true},
        {QByteArray("a_b"), "axb", false},
        {QByteArray("axb"), "a_b", false},
    };
    for (const Case& c : cases) {
        const std::optional<QByteArrayView> field =
            c.field ? std::optional<QByteArrayView>(*c.field) : std::nullopt;
        // Prints the field, or (null), and the value on failure, since all rows share one loop.
        EXPECT_EQ(criterionHolds(field, lowerAsciiLetters(c.value.toUtf8())), c.holds)
            << (c.field ? c.field->toStdString() : "(null)") << " vs " << c.value.toStdString();
    }
}

TEST(FilterSummary, ListsActiveCriteriaInTableOrderWhateverTheGivenOrder) {
    // Empty input gives NoFilters, not an empty "Filters used:" line.
    EXPECT_EQ(filterSummaryLine({}), NoFilters);
    // Industry is given before Gender, yet Gender comes first, following the table.
    EXPECT_EQ(filterSummaryLine({{"Industry", "Law"}, {"Gender", "Male"}}),
              "Filters used: [Gender: Male] [Industry: Law]");
    EXPECT_EQ(filterSummaryLine({{"BACity", "Oslo"}, {"HAPostalCode", "AB1"}}),
              "Filters used: [Home address: Postal/ZIP code: AB1] [Business address: City:  Oslo]");
    // Name is not in the criteria table, so it is rejected with invalid_argument.
    EXPECT_THROW(filterSummaryLine({{"Name", "x"}}), std::invalid_argument);
}

// Four contacts of the workspace's company and one of another company that looks like
// the first.
class ContactFilterTest : public AnalysisFixture {
protected:
    // Ann Lee matches every value used below; Bob and Cid differ in company spelling, Cid in type,
    // Dee has no Gender and an empty company, and Eve belongs to another company, so she is never
    // listed.
    void SetUp() override {
        addContact("Ann Lee", {{"Gender", "Female"},
                               {"PersonType", "Customer"},
                               {"CustoemrImportance", "High"},
                               {"Company", "ACME LTD"},
                               {"Mobile", "555-1"},
                               {"TelCallback", "ann@acme.com"}});
        addContact("Bob Ray", {{"Gender", "Male"},
                               {"PersonType", "Customer"},
                               {"CustoemrImportance", "Low"},
                               {"Company", "Acme Ltd Europe"},
                               {"Mobile", ""},
                               {"TelCallback", "bob@ray.org"}});
        addContact("Cid Moe", {{"Gender", "Male"},
                               {"PersonType", "Prospect"},
                               {"CustoemrImportance", "High"},
                               {"Company", " Acme Ltd"},
                               {"Mobile", "555-3"}});
        addContact("Dee Fox", {{"PersonType", "Customer"},
                               {"CustoemrImportance", "High"},
                               {"Company", ""},
                               {"Hobbies", "Golf"}});
        addContactOfAnotherCompany("Eve Out", {{"Gender", "Female"},
                                               {"PersonType", "Customer"},
                                               {"CustoemrImportance", "High"},
                                               {"Company", "Acme Ltd"},
                                               {"Hobbies", "Golf"}});
        // Opened after all inserts so the data set reads every contact above.
        open();
    }
};

TEST_F(ContactFilterTest, SelectsTheContactsMatchingEveryCriterion) {
    struct Case {
        const char* what;
        std::vector<ActiveCriterion> active;
        QStringList expected;
        QString summary;
    };
    // Expected names follow the insertion order of the contacts.
    const Case cases[] = {
        {"no criterion", {}, {"Ann Lee", "Bob Ray", "Cid Moe", "Dee Fox"}, NoFilters},
        {"company in other case, not longer, not with a leading blank",
         {{"Company", "acme ltd"}},
         {"Ann Lee"},
         "Filters used: [Company: acme ltd]"},
        {"type and importance",
         {{"PersonType", "Customer"}, {"CustoemrImportance", "High"}},
         {"Ann Lee", "Dee Fox"},
         "Filters used: [Type: Customer] [Importance: High]"},
        {"null field never matches",
         {{"Gender", "Female"}},
         {"Ann Lee"},
         "Filters used: [Gender: Female]"},
        {"empty field never matches a value",
         {{"Mobile", "555-1"}},
         {"Ann Lee"},
         "Filters used: [Mobile: 555-1]"},
        {"no part match", {{"Gender", "Mal"}}, {}, "Filters used: [Gender: Mal]"},
        {"upper-case value", {{"Hobbies", "GOLF"}}, {"Dee Fox"}, "Filters used: [Hobbies: GOLF]"},
        {"AND, no OR",
         {{"Gender", "Male"}, {"CustoemrImportance", "High"}},
         {"Cid Moe"},
         "Filters used: [Gender: Male] [Importance: High]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FilterResults results = runContactFilter(contacts(), c.active);
        EXPECT_EQ(names(results), c.expected);
        EXPECT_EQ(results.summaryLine(), c.summary);
        // Every text starts with a blank line, the summary and another blank line.
        EXPECT_EQ(results.textLines().mid(0, 3), QStringList({"", c.summary, ""}));
    }
}

TEST_F(ContactFilterTest, GivesTheResultColumnsEmptyForNullOrEmpty) {
    const FilterResults results = runContactFilter(contacts(), {});
    ASSERT_EQ(results.count(), 4);
    const auto row = [&](int i) {
        return QStringList{
            results.text(i, FilterResults::Name), results.text(i, FilterResults::PersonType),
            results.text(i, FilterResults::Mobile), results.text(i, FilterResults::Email)};
    };
    EXPECT_EQ(row(0), QStringList({"Ann Lee", "Customer", "555-1", "ann@acme.com"}));
    // Bob's empty Mobile and Cid's missing e-mail both come out as empty text.
    EXPECT_EQ(row(1), QStringList({"Bob Ray", "Customer", "", "bob@ray.org"}));
    EXPECT_EQ(row(2), QStringList({"Cid Moe", "Prospect", "555-3", ""}));
    // One entry per result, empty ones included, so the indices line up with the rows; Dee has no
    // TelCallback either.
    EXPECT_EQ(results.emails(), QStringList({"ann@acme.com", "bob@ray.org", "", ""}));
}

TEST_F(ContactFilterTest, WritesTheFilteringTextLineByLine) {
    const FilterResults results = runContactFilter(contacts(), {{"PersonType", "customer"}});
    // Each result is a numbered heading, then lines for Name, Type, Mobile and Email only where
    // the value is not empty, then a blank line; the summary keeps the value as typed.
    EXPECT_EQ(results.textLines(),
              QStringList({"", "Filters used: [Type: customer]", "", "Filtering result number 1",
                           "Name: Ann Lee", "Type: Customer", "Mobile: 555-1",
                           "Email: ann@acme.com", "", "Filtering result number 2", "Name: Bob Ray",
                           "Type: Customer", "Email: bob@ray.org", "", "Filtering result number 3",
                           "Name: Dee Fox", "Type: Customer", ""}));

    const FilterResults none = runContactFilter(contacts(), {{"Hobbies", "Chess"}});
    EXPECT_EQ(none.count(), 0);
    // With no match only the three leading lines remain.
    EXPECT_EQ(none.textLines(), QStringList({"", "Filters used: [Hobbies: Chess]", ""}));
}

TEST_F(ContactFilterTest, LeavesTheContactsOnTheirFirstRecordWithoutMovingPerRecord) {
    // Starting on the last record shows that the pass itself returns to the first.
    contacts().last();
    int moves = 0;
    QObject::connect(&contacts(), &DataSet::currentChanged, [&moves](int) { ++moves; });
    runContactFilter(contacts(), {{"Gender", "Male"}});
    EXPECT_EQ(contacts().currentIndex(), 0);
    EXPECT_EQ(contacts().text("Name"), "Ann Lee");
    // At most one currentChanged, for the return to the first record, so the pass does not step
    // the data set through its rows.
    EXPECT_LE(moves, 1);
}

TEST_F(ContactFilterTest, SavesARowBeingEditedBeforeThePass) {
    // An unsaved edit must be posted before the pass, so the new value is both matched and stored.
    contacts().edit();
    contacts().setValue("Hobbies", "Chess");
    const FilterResults results = runContactFilter(contacts(), {{"Hobbies", "chess"}});
    EXPECT_EQ(names(results), QStringList({"Ann Lee"}));
    EXPECT_EQ(contacts().state(), DataSetState::Browse);
    EXPECT_EQ(db.scalar("SELECT Hobbies FROM People WHERE Name = 'Ann Lee'").toString(), "Chess");
}

// Texts that mean something to SQL LIKE, to globbing or to quoting are plain text here.
class ContactFilterInputTest : public AnalysisFixture {};

TEST_F(ContactFilterInputTest, MatchesOnlyWholeEqualTextsWhateverTheCharacters) {
    // A long value has to match in full, and the one-letter prefix "x" must not match it.
    const QString longText = QString(5000, QLatin1Char('x')) + QStringLiteral("END");
    // Pairs set a text with a character special to LIKE, globbing or quoting next to a text it
    // would match if that character acted as a wildcard.
    const QStringList hobbies = {"O'Brien's \"club\"",
                                 "100%",
                                 "100 percent",
                                 "a_b",
                                 "axb",
                                 "*",
                                 "star",
                                 "?",
                                 "q",
                                 "'; DROP TABLE People; --",
                                 longText,
                                 longText + "y",
                                 QStringLiteral("ÄRGER"),
                                 QStringLiteral("ärger")};
    for (qsizetype i = 0; i < hobbies.size(); ++i)
        addContact(QStringLiteral("Contact %1").arg(i), {{"Hobbies", hobbies[i]}});
    open();

    struct Case {
        QString value;
        QStringList expected;
    };
    // "%" and "_" alone match nothing, so no wildcard or prefix matching takes place.
    const Case cases[] = {
        {"o'brien's \"CLUB\"", {"Contact 0"}},
        {"%", {}},
        {"100%", {"Contact 1"}},
        {"a_b", {"Contact 3"}},
        {"_", {}},
        {"*", {"Contact 5"}},
        {"?", {"Contact 7"}},
        {"'; drop table people; --", {"Contact 9"}},
        {longText.toLower(), {"Contact 10"}},
        {"x", {}},
        {QStringLiteral("ärger"), {"Contact 13"}},
        {QStringLiteral("ÄRGER"), {"Contact 12"}},
        {QStringLiteral("Ärger"), {"Contact 12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.left(40).toStdString());
        EXPECT_EQ(names(runContactFilter(contacts(), {{"Hobbies", c.value}})), c.expected);
    }
    // The quoted DROP text was matched as data, and every contact is still stored.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM People").toInt(), hobbies.size());
}

// Only a contact of another company exists, so the text is just the three leading lines.
TEST_F(ContactFilterInputTest, ReadsNothingWhenTheCompanyHasNoContact) {
    addContactOfAnotherCompany("Eve Out", {{"Gender", "Male"}});
    open();
    const FilterResults results = runContactFilter(contacts(), {});
    EXPECT_EQ(results.count(), 0);
    EXPECT_EQ(results.textLines(), QStringList({"", NoFilters, ""}));
}

TEST_F(ContactFilterInputTest, ListsAHundredThousandContacts) {
    // One recursive statement inserts 100000 contacts: even numbers are Customers, odd ones
    // Prospects, and contact i has e-mail c<i>@x.org.
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO People (Name, CompanyID, PersonType, TelCallback) "
            "SELECT 'Contact ' || i, (SELECT MIN(CompanyID) FROM Companies), "
            "CASE i % 2 WHEN 0 THEN 'Customer' ELSE 'Prospect' END, 'c' || i || '@x.org' FROM n");
    open();
    const FilterResults all = runContactFilter(contacts(), {});
    ASSERT_EQ(all.count(), 100000);
    // Row 99999 is Contact 100000, the last one inserted.
    EXPECT_EQ(all.text(99999, FilterResults::Email), "c100000@x.org");
    const FilterResults customers = runContactFilter(contacts(), {{"PersonType", "CUSTOMER"}});
    ASSERT_EQ(customers.count(), 50000);
    // Contact 1 is a Prospect, so the first of the 50000 Customers is Contact 2.
    EXPECT_EQ(customers.text(0, FilterResults::Name), "Contact 2");
    // Even after this many rows the data set is back on its first record.
    EXPECT_EQ(contacts().currentIndex(), 0);
}

} // namespace
} // namespace px
