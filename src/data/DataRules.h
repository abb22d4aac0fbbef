#pragma once

namespace px {

class DataSet;
class MainDataModule;

// Attaches the module's rules to its data sets' events: subproject defaults, the
// status history, the refreshes of the views others read, the suggestion lists, the
// name checks of contacts and accounts, and the alert time of calendar events.
void installDataRules(MainDataModule& module);

// What the user is told when a person is given a second role row in one subproject.
inline constexpr const char* kPersonAlreadyInBuyingCentre =
    "This person is already in the buying centre of this subproject.";

// Before a role row (table Business) is saved: refuses, with the message above, a row
// whose person already has a row for the same subproject among the rows the data set
// shows. The file's unique index on the pair stops what the data set cannot see.
void refuseSecondRole(const DataSet& roles);

// Which of the three suggestion lists a change of contacts can have touched.
struct ContactLists {
    bool professions = true, companies = true, solutions = true;
};

// What follows a saved contact: the person lookups and the suggestion lists read again.
// Also run once after contacts were added in bulk, for the lists of the fields they set.
void refreshContactLists(MainDataModule& module, ContactLists lists = {});

} // namespace px
