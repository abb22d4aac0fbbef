#include "BeaconetData.h"

namespace px {

BeaconetData::BeaconetData()
    : PeopleCompanyDet(
          std::make_unique<DataSet>(QStringLiteral("PeopleCompanyDet"), connection, "People")),
      MAlerts(std::make_unique<DataSet>(QStringLiteral("MAlerts"), connection, "CalendarEvents")) {}

void BeaconetData::open(const QString& connectionString) {
    connection.setConnectionString(connectionString);
    connection.open();
    PeopleCompanyDet->open();
    MAlerts->open();
}

} // namespace px
