#include "FollowUpActivities.h"

#include "DataSet.h"
#include "Schema.h"
#include "Statement.h"

namespace px {

std::unique_ptr<DataSet> followUpActivities(Connection& connection, const QVariant& personId,
                                            QObject* parent) {
    // Served by the PersonID index; ID follows the order of entry. The table's own fields,
    // named: a server table has its row id besides them.
    const TableDef* table = schemaTable(QStringLiteral("PeopleFollowUp"));
    auto activities = DataSet::query(
        QStringLiteral("FollowUpActivities"), connection,
        QStringLiteral("SELECT %1 FROM \"PeopleFollowUp\" WHERE \"PersonID\" = :PersonID "
                       "ORDER BY \"FUDate\" IS NULL, \"FUDate\", \"ID\";")
            .arg(quoteIdentifiers(table->fieldNames())),
        parent);
    // The table gives the columns their types; the rows are only read.
    activities->setUpdateTable(QStringLiteral("PeopleFollowUp"), QStringLiteral("ID"));
    activities->setParameter(QStringLiteral("PersonID"), personId);
    activities->open();
    return activities;
}

} // namespace px
