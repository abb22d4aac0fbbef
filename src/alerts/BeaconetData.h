#pragma once

#include "data/Connection.h"
#include "data/DataSet.h"

#include <memory>

namespace px {

// Beaconet's own connection to the Pellucor.px beside it and its two tables: every
// contact, for the reminders, and every calendar event, for the meeting alerts.
class BeaconetData {
public:
    BeaconetData();
    // Connects read-only with the same rule as Pellucor and opens both tables; throws
    // DataError.
    void open(const QString& connectionString);

    Connection connection;
    std::unique_ptr<DataSet> PeopleCompanyDet;
    std::unique_ptr<DataSet> MAlerts;
};

} // namespace px
