#include "FollowUpActivities.h"

#include "DataSet.h"

namespace px {

std::unique_ptr<DataSet> followUpActivities(Connection& connection, const QVariant& personId,
                                            QObject* parent) {
    // Served by the PersonID index; ID follows the order of entry.
    auto activities =
        DataSet::query(QStringLiteral("FollowUpActivities"), connection,
                       QStringLiteral("SELECT * FROM PeopleFollowUp WHERE PersonID = :PersonID "
                                      "ORDER BY FUDate IS NULL, FUDate, ID;"),
                       parent);
    // The table gives the columns their types; the rows are only read.
    activities->setUpdateTable(QStringLiteral("PeopleFollowUp"), QStringLiteral("ID"));
    activities->setParameter(QStringLiteral("PersonID"), personId);
    activities->open();
    return activities;
}

} // namespace px
