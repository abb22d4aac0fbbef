/*
 * Builds and owns the data sets that the forms use: table data sets on MainADOConnection, a
 * history query with an :SPID parameter, and three suggestion queries over People. Each data set
 * is wrapped by a DataSource child of the same base name. The constructor wires master-detail
 * links, sort orders, text sizes and lookup fields, then installs the data rules. OpenDataSets
 * opens or closes every data set, prefetching the other tables on a thread while People is read,
 * then refreshes the three suggestion lists, each announced by a signal. dataSet and dataSource
 * look members up by object name.
 */
#include "MainDataModule.h"

#include "DataRules.h"
#include "Statement.h"
#include "SuggestionList.h"
#include "TableStore.h"

namespace px {

namespace {

// The name becomes the data set's object name, which dataSet() matches on. Several data sets may
// read the same table, each with its own position and links: ProjectsTable and ProjectsDetail both
// read Projects.
std::unique_ptr<DataSet> table(MainDataModule* owner, const char* name, const char* tableName) {
    return std::make_unique<DataSet>(QString::fromLatin1(name), owner->MainADOConnection,
                                     QString::fromLatin1(tableName));
}

// The braced list fills LookupField in member order, so its order must match the struct. Width
// defaults to 20 and the label to empty.
LookupField lookup(const char* name, const char* keyField, DataSet* source, const char* sourceKey,
                   const char* resultField, int width = 20, const char* label = "") {
    return {QString::fromLatin1(name),      QString::fromLatin1(keyField),    source,
            QString::fromLatin1(sourceKey), QString::fromLatin1(resultField), width,
            QString::fromLatin1(label)};
}

} // namespace

// The order of steps matters: the data sets are made first, then the DataSources that wrap their
// pointers, then the links that name those DataSources, then the lookups, and the rules last, once
// everything exists.
MainDataModule::MainDataModule(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("MainDataModule"));
    // Object names are what dataSet() and dataSource() search by, so renaming one breaks those
    // lookups.
    MainADOConnection.setObjectName(QStringLiteral("MainADOConnection"));

    CompaniesTable = table(this, "CompaniesTable", "Companies");
    PeopleTable = table(this, "PeopleTable", "People");
    ProjectsTable = table(this, "ProjectsTable", "Projects");
    SubProjectsTable = table(this, "SubProjectsTable", "SubProjects");
    SubProjectStatusTable = table(this, "SubProjectStatusTable", "SubProjectStatus");
    SubProjectTypeTable = table(this, "SubProjectTypeTable", "SubProjectType");
    BusinessTable = table(this, "BusinessTable", "Business");
    ProjectsDetail = table(this, "ProjectsDetail", "Projects");
    SubProjectsDetail = table(this, "SubProjectsDetail", "SubProjects");
    // PeopleDetail and PeopleProjectDetail read Business, not People.
    PeopleDetail = table(this, "PeopleDetail", "Business");
    SubProjectSizeTable = table(this, "SubProjectSizeTable", "SubProjectSize");
    PeopleCompanyDet = table(this, "PeopleCompanyDet", "People");
    SubProjectHistoryDT = table(this, "SubProjectHistoryDT", "SubProjectHistory");
    PeopleProjectDetail = table(this, "PeopleProjectDetail", "Business");
    AccountsTable = table(this, "AccountsTable", "Accounts");
    RelatedFilesTable = table(this, "RelatedFilesTable", "RelatedFiles");
    FollowUp = table(this, "FollowUp", "PeopleFollowUp");
    FollowMethod = table(this, "FollowMethod", "FollowUpMethod");
    DaysTable = table(this, "DaysTable", "CalendarDays");
    DayEvents = table(this, "DayEvents", "CalendarEvents");
    CompaniesTableEX = table(this, "CompaniesTableEX", "Companies");
    PeopleTableEX = table(this, "PeopleTableEX", "People");
    // The history rows of one subproject, oldest first. The inner join keeps only rows whose
    // SubProjectID exists in SubProjects.
    SubProjectHistoryQ = DataSet::query(
        QStringLiteral("SubProjectHistoryQ"), MainADOConnection,
        QStringLiteral(
            "SELECT \"SubProjectHistory\".\"Date\", \"SubProjectHistory\".\"ID\", "
            "\"SubProjectHistory\".\"SubProjectID\", \"SubProjectHistory\".\"SubProjectStatusID\"\n"
            "FROM \"SubProjects\" INNER JOIN \"SubProjectHistory\" ON "
            "\"SubProjects\".\"SubProjectID\" = \"SubProjectHistory\".\"SubProjectID\"\n"
            "WHERE (((\"SubProjectHistory\".\"SubProjectID\")=:SPID))\n"
            "ORDER BY \"SubProjectHistory\".\"Date\";"));
    // The suggestion lists: one entry whatever its letter case, in the user's order. The
    // different values are found in byte order first (through the field's index on the
    // file), so that only those few meet the collator: the spelling kept is the first in
    // that order.
    auto suggestions = [this](const char* name, const char* field) {
        // Example: "SALES", "Sales" and "sales". The inner query returns all three in byte order.
        // The outer DISTINCT under PXTEXT folds them into one entry.
        return DataSet::query(
            QString::fromLatin1(name), MainADOConnection,
            QStringLiteral("SELECT DISTINCT %1 COLLATE PXTEXT AS %1 FROM (SELECT DISTINCT "
                           "\"People\".%1 COLLATE BINARY AS %1 FROM \"People\" ORDER BY %1) "
                           "AS \"Spellings\" ORDER BY %1;")
                .arg(quoteIdentifier(QString::fromLatin1(field))));
    };
    // All three lists are taken from People columns: Profession, Company and OfferedSolution.
    ProfessionQuery = suggestions("ProfessionQuery", "Profession");
    CompanyQuery = suggestions("CompanyQuery", "Company");
    SolutionQuery = suggestions("SolutionQuery", "OfferedSolution");

    auto source = [this](const char* name, DataSet* ds) {
        // Parented to the module, so Qt deletes each DataSource with it, and dataSource() finds
        // them with findChild.
        return new DataSource(QString::fromLatin1(name), ds, this);
    };
    CompaniesDataSource = source("CompaniesDataSource", CompaniesTable.get());
    PeopleDataSource = source("PeopleDataSource", PeopleTable.get());
    ProjectsDataSource = source("ProjectsDataSource", ProjectsTable.get());
    SubProjectsDataSource = source("SubProjectsDataSource", SubProjectsTable.get());
    SubProjectStatusDataSource = source("SubProjectStatusDataSource", SubProjectStatusTable.get());
    SubProjectTypeDataSource = source("SubProjectTypeDataSource", SubProjectTypeTable.get());
    BusinessDataSource = source("BusinessDataSource", BusinessTable.get());
    ProjectDetailDS = source("ProjectDetailDS", ProjectsDetail.get());
    SubProjectDetailDS = source("SubProjectDetailDS", SubProjectsDetail.get());
    PeopleDetialDS = source("PeopleDetialDS", PeopleDetail.get());
    SubProjectSizeDS = source("SubProjectSizeDS", SubProjectSizeTable.get());
    PeopleCompanyDS = source("PeopleCompanyDS", PeopleCompanyDet.get());
    SubProjectHistoryDS = source("SubProjectHistoryDS", SubProjectHistoryDT.get());
    PeopleProjectDetailDS = source("PeopleProjectDetailDS", PeopleProjectDetail.get());
    AccountsDS = source("AccountsDS", AccountsTable.get());
    RelatedFilesDS = source("RelatedFilesDS", RelatedFilesTable.get());
    FollowUpDS = source("FollowUpDS", FollowUp.get());
    DaysDS = source("DaysDS", DaysTable.get());
    DayEventsDS = source("DayEventsDS", DayEvents.get());
    SubProjectHistoryQDS = source("SubProjectHistoryQDS", SubProjectHistoryQ.get());
    ProfessionQueryDS = source("ProfessionQueryDS", ProfessionQuery.get());
    CompanyQueryDS = source("CompanyQueryDS", CompanyQuery.get());
    SolutionQueryDS = source("SolutionQueryDS", SolutionQuery.get());

    // Orders and links.
    PeopleTable->setOrder(QStringLiteral("CompanyID"));
    // Every setMaster here is followed by setOrder on the same field. The chains are: Companies to
    // ProjectsDetail to SubProjectsDetail to PeopleDetail and SubProjectHistoryDT; Companies to
    // PeopleCompanyDet to PeopleProjectDetail and FollowUp; Accounts to RelatedFiles; Days to
    // DayEvents.
    ProjectsDetail->setMaster(CompaniesDataSource, QStringLiteral("CompanyID"),
                              QStringLiteral("CompanyID"));
    ProjectsDetail->setOrder(QStringLiteral("CompanyID"));
    SubProjectsDetail->setMaster(ProjectDetailDS, QStringLiteral("ProjectID"),
                                 QStringLiteral("ProjectID"));
    SubProjectsDetail->setOrder(QStringLiteral("ProjectID"));
    PeopleDetail->setMaster(SubProjectDetailDS, QStringLiteral("SubProjectID"),
                            QStringLiteral("SubProjectID"));
    PeopleDetail->setOrder(QStringLiteral("SubProjectID"));
    PeopleCompanyDet->setMaster(CompaniesDataSource, QStringLiteral("CompanyID"),
                                QStringLiteral("CompanyID"));
    PeopleCompanyDet->setOrder(QStringLiteral("CompanyID"));
    SubProjectHistoryDT->setMaster(SubProjectDetailDS, QStringLiteral("SubProjectID"),
                                   QStringLiteral("SubProjectID"));
    SubProjectHistoryDT->setOrder(QStringLiteral("SubProjectID"));
    PeopleProjectDetail->setMaster(PeopleCompanyDS, QStringLiteral("PersonID"),
                                   QStringLiteral("PersonID"));
    PeopleProjectDetail->setOrder(QStringLiteral("PersonID"));
    RelatedFilesTable->setMaster(AccountsDS, QStringLiteral("AccountID"),
                                 QStringLiteral("AccountID"));
    RelatedFilesTable->setOrder(QStringLiteral("AccountID"));
    FollowUp->setMaster(PeopleCompanyDS, QStringLiteral("PersonID"), QStringLiteral("PersonID"));
    FollowUp->setOrder(QStringLiteral("PersonID"));
    DayEvents->setMaster(DaysDS, QStringLiteral("DayID"), QStringLiteral("DayID"));
    DayEvents->setOrder(QStringLiteral("DayID"));

    // Field declarations that differ from the table.
    PeopleTable->declareTextSize(QStringLiteral("Company"), 50);
    // These sizes override the column sizes the table declares, for this data set only.
    PeopleCompanyDet->declareTextSize(QStringLiteral("JobTitle"), 150);
    // An account's name may be longer than a contact's Company: picking it stores the
    // name cut to the field's size rather than making every save of the contact fail.
    PeopleCompanyDet->declareTextSize(QStringLiteral("Company"), 150);
    // Name in SubProjectsTable is declared 10 characters long.
    SubProjectsTable->declareTextSize(QStringLiteral("Name"), 10);
    // PeopleTableEX keeps only these fields. It is the source of PeopleDetail's "Company Name"
    // lookup.
    PeopleTableEX->setFields({"PersonID", "CompanyID", "Name", "Email", "Mobile", "Info", "Company",
                              "Address", "JobTitle"});
    // Lets the query's rows be written back to SubProjectHistory, with rows identified by ID.
    SubProjectHistoryQ->setUpdateTable(QStringLiteral("SubProjectHistory"), QStringLiteral("ID"));
    // The starting value of SPID. Until another value is set, the query shows the history rows
    // with SubProjectID 0.
    SubProjectHistoryQ->setParameter(QStringLiteral("SPID"), QStringLiteral("0"));

    // Lookup fields.
    ProjectsTable->addLookup(
        lookup("CompanyName", "CompanyID", CompaniesTable.get(), "CompanyID", "Name"));
    SubProjectsTable->addLookup(
        lookup("ProjectName", "ProjectID", ProjectsTable.get(), "ProjectID", "Name"));
    SubProjectsTable->addLookup(
        lookup("Type", "SubProjectTypeID", SubProjectTypeTable.get(), "SPTypeID", "SPTypeName"));
    SubProjectsTable->addLookup(lookup("Size", "SizeID", SubProjectSizeTable.get(), "ID", "Name"));
    BusinessTable->addLookup(
        lookup("PersonName", "PersonID", PeopleTable.get(), "PersonID", "Name"));
    BusinessTable->addLookup(
        lookup("SubProjectName", "SubProjectID", SubProjectsTable.get(), "SubProjectID", "Name"));
    SubProjectsDetail->addLookup(lookup("Size", "SizeID", SubProjectSizeTable.get(), "ID", "Name"));
    SubProjectsDetail->addLookup(
        lookup("Type", "SubProjectTypeID", SubProjectTypeTable.get(), "SPTypeID", "SPTypeName"));
    // The only lookup given width 255, for the type's Comments.
    SubProjectsDetail->addLookup(lookup("TypeComment", "SubProjectTypeID",
                                        SubProjectTypeTable.get(), "SPTypeID", "Comments", 255));
    PeopleDetail->addLookup(
        lookup("PersonName", "PersonID", PeopleTable.get(), "PersonID", "Name", 20, "Person Name"));
    // A lookup through a lookup: the result field "Company Name" is itself the lookup field that
    // PeopleTableEX gets at the next statement, from CompaniesTableEX.
    PeopleDetail->addLookup(lookup("CompanyName", "PersonID", PeopleTableEX.get(), "PersonID",
                                   "Company Name", 20, "Company Name"));
    PeopleTableEX->addLookup(
        lookup("Company Name", "CompanyID", CompaniesTableEX.get(), "CompanyID", "Name"));
    SubProjectHistoryDT->addLookup(lookup("Status", "SubProjectStatusID",
                                          SubProjectStatusTable.get(), "SPStatusID", "SPStatusName",
                                          50));
    SubProjectHistoryQ->addLookup(lookup("Status", "SubProjectStatusID",
                                         SubProjectStatusTable.get(), "SPStatusID", "SPStatusName",
                                         50));
    PeopleProjectDetail->addLookup(
        lookup("Subproject", "SubProjectID", SubProjectsDetail.get(), "SubProjectID", "Name"));
    // FUContactMethod in PeopleFollowUp is matched to FUmethodID in FollowUpMethod and shows
    // FUmethodName.
    FollowUp->addLookup(lookup("FollowLookUp", "FUContactMethod", FollowMethod.get(), "FUmethodID",
                               "FUmethodName"));

    // Runs last because it is given the whole module.
    installDataRules(*this);
}

// The data sets are reset explicitly, in this order, rather than left to member destruction order.
// CompaniesTable goes last because ProjectsDetail and PeopleCompanyDet follow it. The DataSource
// children are deleted by QObject after this body, when every data set is already gone. A new data
// set must be added here as well.
MainDataModule::~MainDataModule() {
    // Details go first so no data set outlives the master it follows.
    for (auto* p : {&SolutionQuery,       &CompanyQuery,
                    &ProfessionQuery,     &SubProjectHistoryQ,
                    &PeopleTableEX,       &CompaniesTableEX,
                    &DayEvents,           &DaysTable,
                    &FollowMethod,        &FollowUp,
                    &RelatedFilesTable,   &AccountsTable,
                    &PeopleProjectDetail, &SubProjectHistoryDT,
                    &PeopleCompanyDet,    &SubProjectSizeTable,
                    &PeopleDetail,        &SubProjectsDetail,
                    &ProjectsDetail,      &BusinessTable,
                    &SubProjectTypeTable, &SubProjectStatusTable,
                    &SubProjectsTable,    &ProjectsTable,
                    &PeopleTable,         &CompaniesTable})
        p->reset();
}

// All 26 data sets, in construction order. OpenDataSets opens them in this order, so
// CompaniesTable opens before its details, and the prefetch list follows the same order.
std::vector<DataSet*> MainDataModule::dataSets() const {
    return {CompaniesTable.get(),
            PeopleTable.get(),
            ProjectsTable.get(),
            SubProjectsTable.get(),
            SubProjectStatusTable.get(),
            SubProjectTypeTable.get(),
            BusinessTable.get(),
            ProjectsDetail.get(),
            SubProjectsDetail.get(),
            PeopleDetail.get(),
            SubProjectSizeTable.get(),
            PeopleCompanyDet.get(),
            SubProjectHistoryDT.get(),
            PeopleProjectDetail.get(),
            AccountsTable.get(),
            RelatedFilesTable.get(),
            FollowUp.get(),
            FollowMethod.get(),
            DaysTable.get(),
            DayEvents.get(),
            CompaniesTableEX.get(),
            PeopleTableEX.get(),
            SubProjectHistoryQ.get(),
            ProfessionQuery.get(),
            CompanyQuery.get(),
            SolutionQuery.get()};
}

// A linear search over object names. It returns the first match, or nullptr when no name matches.
DataSet* MainDataModule::dataSet(const QString& name) const {
    for (DataSet* ds : dataSets())
        if (ds->objectName() == name)
            return ds;
    return nullptr;
}

DataSource* MainDataModule::dataSource(const QString& name) const {
    // Only direct children are searched. It returns nullptr when no DataSource has that name.
    return findChild<DataSource*>(name, Qt::FindDirectChildrenOnly);
}

void MainDataModule::OpenDataSets(bool active) {
    // What was read ahead and not taken is dropped however the opening ends.
    struct EndPrefetch {
        Connection& connection;
        ~EndPrefetch() { connection.endPrefetch(); }
    } endPrefetch{MainADOConnection};
    if (active && MainADOConnection.connected()) {
        // While the contacts are read here, the other tables are read on a thread of
        // their own, in the order the data sets below ask for them.
        QStringList others;
        // Table data sets have an empty sql(), so the four queries are left out. People is left
        // out because it is read on this thread. The list can repeat a table: Projects and
        // Companies each appear twice.
        for (const DataSet* ds : dataSets())
            if (ds->sql().isEmpty() && !ds->tableName().isEmpty() &&
                ds->tableName() != QLatin1String("People"))
                others << ds->tableName();
        // Only when opening on a live connection. Closing skips the prefetch, but endPrefetch
        // still runs.
        MainADOConnection.prefetch(others);
    }
    for (DataSet* ds : dataSets())
        ds->setActive(active);
    // Run after every open or close: a closed query empties its list.
    FillProfessionList();
    FillCompanyList();
    FillSolutionList();
}

// Returns whether the items changed. The query only decides whether the list is filled; the items
// come from the value counts of the People column, not from the query's rows. If the stored
// valuesVersion equals the counts' version (7 and 7), nothing is rebuilt and the result is false.
// At version 8 the list is rebuilt and compared with the old one.
bool MainDataModule::fillList(const DataSet& query, const QString& field, SuggestionValues& list) {
    if (!query.active()) {
        // A closed query empties the list. The result is true only when there were items to
        // remove.
        const bool had = !list.items.isEmpty();
        list = {};
        return had;
    }
    // The counts follow every contact this connection saves, and are counted again when
    // another program has changed the file: a save costs the values it touched.
    TableStore& people = MainADOConnection.store(QStringLiteral("People"));
    const ValueCounts& counts = people.valueCounts(people.columnIndex(field));
    if (counts.valuesVersion() == list.valuesVersion)
        return false;
    QStringList items = suggestionList(counts.counts());
    // The version is recorded even when the items come out equal, so the next call skips the
    // rebuild.
    list.valuesVersion = counts.valuesVersion();
    const bool changed = items != list.items;
    list.items = std::move(items);
    return changed;
}

bool MainDataModule::FillProfessionList() {
    const bool changed = fillList(*ProfessionQuery, QStringLiteral("Profession"), professionList_);
    // Emitted on every call, changed or not. The returned flag tells callers whether the items
    // changed.
    emit professionListFilled(professionList_.items);
    return changed;
}

bool MainDataModule::FillCompanyList() {
    const bool changed = fillList(*CompanyQuery, QStringLiteral("Company"), companyList_);
    emit companyListFilled(companyList_.items);
    return changed;
}

bool MainDataModule::FillSolutionList() {
    const bool changed = fillList(*SolutionQuery, QStringLiteral("OfferedSolution"), solutionList_);
    emit solutionListFilled(solutionList_.items);
    return changed;
}

} // namespace px
