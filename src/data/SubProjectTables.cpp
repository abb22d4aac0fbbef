/*
 * Builds the two detail data sets that the subproject editor shows beside SubProjectsDataSource.
 * Each one is a DataSet on data.MainADOConnection, tied to the master's SubProjectID and ordered
 * by it. Each also carries one lookup field that resolves an id through another table of
 * MainDataModule. Neither set is opened here, and the caller owns the returned set.
 */
#include "SubProjectTables.h"

#include "DataRules.h"
#include "MainDataModule.h"

namespace px {

std::unique_ptr<DataSet> makeHistoryTable(MainDataModule& data, QObject* parent) {
    auto table = std::make_unique<DataSet>(QStringLiteral("HistoryTable"), data.MainADOConnection,
                                           QStringLiteral("SubProjectHistory"), parent);
    // Only the history table names its fields; the persons table sets none.
    table->setFields({QStringLiteral("ID"), QStringLiteral("SubProjectID"),
                      QStringLiteral("SubProjectStatusID"), QStringLiteral("Date")});
    table->setMaster(data.SubProjectsDataSource, QStringLiteral("SubProjectID"),
                     QStringLiteral("SubProjectID"));
    table->setOrder(QStringLiteral("SubProjectID"));
    // StatusName takes SPStatusName from the SubProjectStatusTable row whose SPStatusID matches
    // this row's SubProjectStatusID. SubProjectStatusTable must already exist in data, because
    // only its raw pointer is kept.
    table->addLookup({QStringLiteral("StatusName"), QStringLiteral("SubProjectStatusID"),
                      data.SubProjectStatusTable.get(), QStringLiteral("SPStatusID"),
                      QStringLiteral("SPStatusName"), 20, QStringLiteral("Status")});
    return table;
}

std::unique_ptr<DataSet> makePersonsTable(MainDataModule& data, QObject* parent) {
    auto table = std::make_unique<DataSet>(QStringLiteral("PersonsTable"), data.MainADOConnection,
                                           QStringLiteral("Business"), parent);
    table->setMaster(data.SubProjectsDataSource, QStringLiteral("SubProjectID"),
                     QStringLiteral("SubProjectID"));
    table->setOrder(QStringLiteral("SubProjectID"));
    // PersonName resolves PersonID against PeopleTable's PersonID and shows Name. Its last
    // argument is left empty, where the history lookup gives a label.
    table->addLookup({QStringLiteral("PersonName"), QStringLiteral("PersonID"),
                      data.PeopleTable.get(), QStringLiteral("PersonID"), QStringLiteral("Name"),
                      20, QString()});
    // Runs before each post of this set, so refuseSecondRole sees the row as it is about to be
    // written.
    table->BeforePost = [](DataSet& roles) { refuseSecondRole(roles); };
    return table;
}

} // namespace px
