#pragma once

#include <QObject>
#include <memory>

namespace px {

class Connection;
class DataSet;

// Beaconet's two data sets, opened and read. They hold only the fields its windows show
// or its checks test, and only the rows that can ever give a reminder or an alert, so a
// large file costs it little memory. Both are in key order. Throw DataError.

// "PeopleCompanyDet": every company's contacts whose birthday or anniversary reminder is
// set (Breminder or Areminder "TRUE" in any letter case).
std::unique_ptr<DataSet> openReminderContacts(Connection& connection, QObject* parent = nullptr);

// "MAlerts": the calendar events that have an alert moment (Time not null).
std::unique_ptr<DataSet> openAlertEvents(Connection& connection, QObject* parent = nullptr);

} // namespace px
