/*
 * Describes every table, index and starting row of a new database as plain data, built once on
 * first use. The small helpers fix each field's type and size, and the three make functions list
 * the tables, the indexes over their columns and the rows to insert. Each list lives in a
 * function-local static, so the first call builds it and every later call returns the same
 * constant vector; pointers and references into it stay valid for the rest of the program. Indexes
 * and initial rows name their tables and fields by text, so those names must match entries in
 * makeTables exactly.
 */
#include "Schema.h"

namespace px {

namespace {

// An auto-numbered key; the size is unused for non-text types and is left at 0.
FieldDef key(const char* n) {
    return {n, FieldType::AutoIncrement, 0};
}
FieldDef integer(const char* n) {
    return {n, FieldType::Integer, 0};
}
FieldDef yesNo(const char* n) {
    return {n, FieldType::Boolean, 0};
}
FieldDef dateTime(const char* n) {
    return {n, FieldType::DateTime, 0};
}
// Without a size, a text field holds at most 255 characters.
FieldDef text(const char* n, int size = 255) {
    return {n, FieldType::Text, size};
}
// The calendar relies on the database refusing a second row for the same day.
FieldDef uniqueText(const char* n, int size) {
    return {n, FieldType::Text, size, true};
}
// Several lines of free text, no limit.
FieldDef memo(const char* n) {
    // Size 0 is the "no limit" value of FieldDef::size, unlike text(), which defaults to 255.
    return {n, FieldType::Text, 0};
}

// Some reference tables (SubProjectType, SubProjectSize, SubProjectStatus, FollowUpMethod) number
// their rows with a plain integer rather than key(), so their ids are whatever makeInitialRows
// gives; Business and QuestionsMain have no key column at all.
std::vector<TableDef> makeTables() {
    return {
        {"Companies",
         {key("CompanyID"), text("Name"), text("Address"), text("Tel1", 50), text("Tel2", 50),
          text("Fax", 50), memo("MainActivities"), memo("Comments")}},
        {"Projects",
         {key("ProjectID"), integer("CompanyID"), text("Name"), text("Code"),
          text("Comments", 512)}},
        {"SubProjects",
         {key("SubProjectID"), integer("SubProjectTypeID"), integer("ProjectID"), integer("SizeID"),
          text("Name"), text("Code"), text("Comments", 512)}},
        {"SubProjectType", {integer("SPTypeID"), text("SPTypeName", 64), text("Comments")}},
        {"SubProjectSize", {integer("ID"), text("Name", 50)}},
        {"SubProjectStatus", {integer("SPStatusID"), text("SPStatusName", 64)}},
        {"SubProjectHistory",
         {key("ID"), integer("SubProjectID"), integer("SubProjectStatusID"), dateTime("Date"),
          text("FollowUpComments")}},
        {"Business",
         {integer("PersonID"), integer("SubProjectID"), yesNo("SPDecisionMaker"), yesNo("SPUser"),
          yesNo("SPInfluencer"), yesNo("SPPurchaser"), yesNo("SPGateKeeper"), integer("SPWeight")}},
        {"People",
         {key("PersonID"),
          integer("CompanyID"),
          text("Name"),
          text("Email", 64),
          text("Mobile", 30),
          text("Info"),
          text("JobTitle"),
          text("Company", 150),
          text("Address"),
          text("Profession", 150),
          dateTime("Anniversary"),
          dateTime("Birthday"),
          text("BAStreet"),
          text("BAState", 50),
          text("BAPostOfficeBox"),
          text("BACountry", 30),
          text("BACity", 50),
          text("Gender", 10),
          text("Household", 35),
          text("Children"),
          text("Spouse"),
          text("Language", 50),
          text("PrimaryTel", 50),
          text("Title", 10),
          text("FaxB1", 50),
          text("HAStreet"),
          text("HAState", 50),
          text("HAPostOfficeBox"),
          text("HACountry", 30),
          text("HACity", 50),
          text("AssistantName"),
          text("ManagerName"),
          text("ProspectingMethod", 100),
          text("Areminder", 10),
          text("Breminder", 10),
          text("BAPostalCode"),
          text("HAPostalCode"),
          text("TelH1", 50),
          text("TelH2", 50),
          text("FaxH", 50),
          text("FaxB2", 50),
          text("Telex", 50),
          text("Email1", 100),
          text("Email2", 100),
          text("HomePage"),
          text("WebPage"),
          text("TelB1", 50),
          text("TelB2", 50),
          text("Ext", 10),
          text("TelMain", 50),
          text("Ethnic"),
          text("Hobbies"),
          text("Department", 100),
          text("EducationLevel", 100),
          text("Income", 25),
          integer("ProfessionID"),
          text("ReferredBy"),
          text("MailingAddress", 10),
          text("BillingAddress", 10),
          text("ProspectingData"),
          text("CompanySize", 30),
          text("Industry", 50),
          text("CustoemrImportance", 10),
          text("PersonType", 10),
          text("OfferedSolution"),
          text("ApproachType"),
          text("Innovation", 50),
          text("TelCallback", 100)}},
        {"PeopleFollowUp",
         {key("ID"), dateTime("FUDate"), text("ProductsInterestedIn"), text("FUDescription"),
          integer("PersonID"), integer("ExpextedOrderValue"), integer("FUContactMethod"),
          dateTime("ExpectedOrderDate"), text("ContactMethod", 10), text("SaleStatus", 50),
          text("RoleInSale", 50)}},
        {"FollowUpMethod", {integer("FUmethodID"), text("FUmethodName", 10)}},
        {"QuestionsMain", {integer("PersonID"), integer("QuestionID"), integer("Answer")}},
        {"CalendarDays", {key("DayID"), uniqueText("Day", 50)}},
        {"CalendarEvents",
         {key("EventID"), dateTime("Time"), text("Account"), text("Contact"), text("Action"),
          yesNo("Reminder"), integer("DayID"), text("StartTime", 10), text("EndTime", 10),
          integer("ReminderBefore")}},
        {"Accounts",
         // A contact's Company holds its account's name: the two have one size.
         {key("AccountID"),           text("AccountName", 150),   text("AccountIndustry", 50),
          text("AccountSize", 30),    text("Importance", 10),     text("AccountManager"),
          text("AccountStreet"),      text("AccountCity", 50),    text("AccountState", 50),
          text("AccountPostalCode"),  text("AccountCountry", 30), text("AccountPostOfficeBox"),
          text("AccountMainTel", 50), text("AccountTel1", 50),    text("AccountTel2", 50),
          text("AccountFax1", 50),    text("AccountFax2", 50),    text("AccountWebPage"),
          memo("Comments"),           text("LocalStreet"),        text("LocalCity", 50),
          text("LocalState", 50),     text("LocalPostalCode"),    text("LocalCountry", 30),
          text("LocalPostOfficeBox"), text("TaxRegNo", 100),      text("TaxAuthService")}},
        {"RelatedFiles",
         {key("RelatedFileID"), integer("AccountID"), dateTime("Date"), text("FileDescription"),
          text("FilePath"), text("OPENFILE", 10)}},
    };
}

// The last member of each entry is the unique flag; entries that leave it out get the default
// false.
std::vector<IndexDef> makeIndexes() {
    return {
        {"PeopleCompany", "People", {"CompanyID"}},
        {"PeopleProfession", "People", {"Profession"}},
        {"PeopleCompanyName", "People", {"Company"}},
        {"PeopleSolution", "People", {"OfferedSolution"}},
        {"ProjectsCompany", "Projects", {"CompanyID"}},
        {"SubProjectsProject", "SubProjects", {"ProjectID"}},
        {"BusinessPerson", "Business", {"PersonID"}},
        {"BusinessSubProject", "Business", {"SubProjectID"}},
        // A person has one role row per subproject.
        {"BusinessPersonSubProject", "Business", {"PersonID", "SubProjectID"}, true},
        {"HistorySubProject", "SubProjectHistory", {"SubProjectID", "Date"}},
        {"FollowUpPerson", "PeopleFollowUp", {"PersonID"}},
        {"QuestionsPerson", "QuestionsMain", {"PersonID", "QuestionID"}},
        {"EventsDay", "CalendarEvents", {"DayID"}},
        {"RelatedFilesAccount", "RelatedFiles", {"AccountID"}},
    };
}

// Each row's values are positional and follow the entry's field list, so {1, "Opened"} sets
// SPStatusID 1 and SPStatusName "Opened". The reference tables give their ids because those
// columns are plain integers. The Companies row lists only Name, so CompanyID, a key, is left to
// the database.
std::vector<InitialRows> makeInitialRows() {
    return {
        {"SubProjectStatus",
         {"SPStatusID", "SPStatusName"},
         {{1, "Opened"},
          {2, "Qualified"},
          {3, "Proposal sent"},
          {4, "Negotiation"},
          {5, "Won"},
          {6, "Lost"}}},
        {"SubProjectType",
         {"SPTypeID", "SPTypeName", "Comments"},
         {{1, "Product", "A product sold from stock or catalogue."},
          {2, "Service", "Work done for the customer: installation, training, support."},
          {3, "Solution", "Products and services combined to meet one customer need."}}},
        {"SubProjectSize", {"ID", "Name"}, {{1, "Small"}, {2, "Medium"}, {3, "Large"}}},
        {"FollowUpMethod",
         {"FUmethodID", "FUmethodName"},
         {{1, "Visit"}, {2, "Telephone"}, {3, "Fax"}, {4, "Email"}, {5, "SMS"}, {6, "Other"}}},
        {"Companies", {"Name"}, {{"My company"}}},
    };
}

} // namespace

// Linear scan that ignores case, so "companyid" finds CompanyID; the first match wins, and the
// pointer points into this table's own fields. Returns nullptr when no field has the name.
const FieldDef* TableDef::field(const QString& fieldName) const {
    for (const auto& f : fields)
        if (f.name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The names in declaration order, the same order as fields.
QStringList TableDef::fieldNames() const {
    QStringList names;
    for (const auto& f : fields)
        names << f.name;
    return names;
}

const std::vector<TableDef>& schemaTables() {
    // C++ makes this first-call initialization thread-safe, and the vector is never changed
    // afterwards.
    static const std::vector<TableDef> tables = makeTables();
    return tables;
}

const std::vector<IndexDef>& schemaIndexes() {
    static const std::vector<IndexDef> indexes = makeIndexes();
    return indexes;
}

const std::vector<InitialRows>& initialRows() {
    static const std::vector<InitialRows> rows = makeInitialRows();
    return rows;
}

// Unlike TableDef::field, the table name must match exactly, case included; returns nullptr for an
// unknown table.
const TableDef* schemaTable(const QString& name) {
    for (const auto& t : schemaTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

} // namespace px
