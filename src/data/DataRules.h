#pragma once

namespace px {

class MainDataModule;

// Attaches the module's rules to its data sets' events: subproject defaults, the
// status history, the refreshes of the views others read, the suggestion lists, the
// name checks of contacts and accounts, and the alert time of calendar events.
void installDataRules(MainDataModule& module);

// Which of the three suggestion lists a change of contacts can have touched.
struct ContactLists {
    bool professions = true, companies = true, solutions = true;
};

// What follows a saved contact: the person lookups and the suggestion lists read again.
// Also run once after contacts were added in bulk, for the lists of the fields they set.
void refreshContactLists(MainDataModule& module, ContactLists lists = {});

} // namespace px
