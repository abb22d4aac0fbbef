#include "BeaconetData.h"

namespace px {

BeaconetData::BeaconetData()
    : PeopleCompanyDet(
          std::make_unique<DataSet>(QStringLiteral("PeopleCompanyDet"), connection, "People")),
      MAlerts(std::make_unique<DataSet>(QStringLiteral("MAlerts"), connection, "CalendarEvents")) {}

void BeaconetData::open(const QString& connectionString) {
    // Beaconet only reads: a file it may not write still serves it, and it never
    // changes the file.
    connection.setReadOnly(true);
    connection.setConnectionString(connectionString);
    connection.open();
    PeopleCompanyDet->open();
    MAlerts->open();
}

} // namespace px
