#pragma once

#include "Connection.h"
#include "DataSet.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace px {

// Pellucor's one connection and every table and query the windows work on. Windows
// bind to the data sources here and never open a connection of their own. Creating the
// module does not touch the database: OpenDataSets does, once connected.
class MainDataModule : public QObject {
    Q_OBJECT
public:
    explicit MainDataModule(QObject* parent = nullptr);
    ~MainDataModule() override;

    Connection MainADOConnection;

    // In the order OpenDataSets opens them.
    std::unique_ptr<DataSet> CompaniesTable, PeopleTable, ProjectsTable, SubProjectsTable,
        SubProjectStatusTable, SubProjectTypeTable, BusinessTable, ProjectsDetail,
        SubProjectsDetail, PeopleDetail, SubProjectSizeTable, PeopleCompanyDet, SubProjectHistoryDT,
        PeopleProjectDetail, AccountsTable, RelatedFilesTable, FollowUp, FollowMethod, DaysTable,
        DayEvents, CompaniesTableEX, PeopleTableEX, SubProjectHistoryQ, ProfessionQuery,
        CompanyQuery, SolutionQuery;

    DataSource *CompaniesDataSource, *PeopleDataSource, *ProjectsDataSource, *SubProjectsDataSource,
        *SubProjectStatusDataSource, *SubProjectTypeDataSource, *BusinessDataSource,
        *ProjectDetailDS, *SubProjectDetailDS, *PeopleDetialDS, *SubProjectSizeDS, *PeopleCompanyDS,
        *SubProjectHistoryDS, *PeopleProjectDetailDS, *AccountsDS, *RelatedFilesDS, *FollowUpDS,
        *DaysDS, *DayEventsDS, *SubProjectHistoryQDS, *ProfessionQueryDS, *CompanyQueryDS,
        *SolutionQueryDS;

    // Every data set in opening order.
    std::vector<DataSet*> dataSets() const;
    DataSet* dataSet(const QString& name) const;
    DataSource* dataSource(const QString& name) const;

    // Opens (true) or closes (false) every data set in order, then fills the three
    // suggestion lists.
    void OpenDataSets(bool active);
    // Each fills its list from the People rows as this connection holds them and says
    // whether the values in it changed since the list was last filled.
    bool FillProfessionList();
    bool FillCompanyList();
    bool FillSolutionList();

    // The items of the workspace's ProfessionComboBox, CompanyComboBox and
    // SolutionComboBox, as the fill operations last left them.
    const QStringList& professionList() const { return professionList_.items; }
    const QStringList& companyList() const { return companyList_.items; }
    const QStringList& solutionList() const { return solutionList_.items; }

    // The name box whose text a save of a contact (or an account) checks, and how to put
    // the focus in it. The workspace hands them over when it is created; without one the
    // check reads the row's own name field.
    struct NameBox {
        std::function<QString()> text;
        std::function<void()> focus;
    };
    void setContactNameBox(NameBox box) { contactNameBox_ = std::move(box); }
    void setAccountNameBox(NameBox box) { accountNameBox_ = std::move(box); }
    const NameBox& contactNameBox() const { return contactNameBox_; }
    const NameBox& accountNameBox() const { return accountNameBox_; }

signals:
    void professionListFilled(const QStringList& items);
    void companyListFilled(const QStringList& items);
    void solutionListFilled(const QStringList& items);

private:
    struct SuggestionValues {
        QStringList items;
        quint64 valuesVersion = ~quint64(0); // of the counts the items were made from
    };
    SuggestionValues professionList_, companyList_, solutionList_;
    NameBox contactNameBox_, accountNameBox_;
    bool fillList(const DataSet& query, const QString& field, SuggestionValues& list);
};

} // namespace px
