#include "BeaconetTables.h"

#include "DataSet.h"

namespace px {

namespace {

std::unique_ptr<DataSet> openQuery(const QString& name, Connection& connection, const QString& sql,
                                   const QString& table, const QString& key, QObject* parent) {
    auto rows = DataSet::query(name, connection, sql, parent);
    // The table gives the columns their types; the rows are only read.
    rows->setUpdateTable(table, key);
    rows->open();
    return rows;
}

} // namespace

std::unique_ptr<DataSet> openReminderContacts(Connection& connection, QObject* parent) {
    // The file's upper() folds ASCII letters only, which is exactly what the reminders
    // builder accepts as a set flag; the builder still tests every row it gets. Names are
    // quoted so that the server keeps their letter case.
    return openQuery(QStringLiteral("PeopleCompanyDet"), connection,
                     QStringLiteral("SELECT \"PersonID\", \"Name\", \"PersonType\", \"Mobile\", "
                                    "\"Email1\", \"Birthday\", \"Anniversary\", \"Breminder\", "
                                    "\"Areminder\" FROM \"People\" "
                                    "WHERE upper(\"Breminder\") = 'TRUE' "
                                    "OR upper(\"Areminder\") = 'TRUE' ORDER BY \"PersonID\";"),
                     QStringLiteral("People"), QStringLiteral("PersonID"), parent);
}

std::unique_ptr<DataSet> openAlertEvents(Connection& connection, QObject* parent) {
    return openQuery(QStringLiteral("MAlerts"), connection,
                     QStringLiteral("SELECT \"EventID\", \"Time\", \"StartTime\", \"EndTime\", "
                                    "\"Action\", \"ReminderBefore\" FROM \"CalendarEvents\" "
                                    "WHERE \"Time\" IS NOT NULL ORDER BY \"EventID\";"),
                     QStringLiteral("CalendarEvents"), QStringLiteral("EventID"), parent);
}

} // namespace px
