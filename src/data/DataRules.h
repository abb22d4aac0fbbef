#pragma once

namespace px {

class MainDataModule;

// Attaches the module's rules to its data sets' events: subproject defaults, the
// status history, the refreshes of the views others read, the suggestion lists, the
// name checks of contacts and accounts, and the alert time of calendar events.
void installDataRules(MainDataModule& module);

// What follows a saved contact: the person lookups and the three suggestion lists read
// again. Also run once after contacts were added in bulk.
void refreshContactLists(MainDataModule& module);

} // namespace px
