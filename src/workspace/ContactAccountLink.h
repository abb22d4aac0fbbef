#pragma once

#include <QString>
#include <QStringList>
#include <utility>

namespace px {

class DataSet;

// A contact's business data is a copy of its account's: the Company box names the
// account, and the fields below are taken from it.
namespace ContactAccountLink {

// Account field -> contact field, in the order they are copied.
const std::pair<const char*, const char*> (&copiedFields())[14];

// Finds the account whose AccountName is exactly `accountName` (letter case counts),
// makes it the current account, and copies its fields into the current contact, nulls
// as nulls, putting the contact into editing first; values the contact already holds
// are left as they are, so an up-to-date contact stays unchanged. Without such an
// account nothing changes and the accounts stay where they are. Nothing is saved.
// Returns whether an account was found.
bool copyAccount(DataSet& people, DataSet& accounts, const QString& accountName);

// The Company box as the Business info steps see it.
class CompanyList {
public:
    virtual ~CompanyList() = default;
    virtual void clear() = 0;
    virtual void add(const QString& accountName) = 0;
    // What the box shows now: the contact's company when it is in the list, else "".
    virtual QString shownText() const = 0;
};

// What showing the Business info sub-page does: refills the Company list with every
// account's name, re-reading the contacts after the first (which saves an edited
// contact), then makes the shown company's account the current one and copies it into
// the contact. The accounts are read in place and move once, at the end. A save
// refused by the data rules stops the steps there and makes this return false. Other
// errors reach the caller.
bool showBusinessInfo(DataSet& people, DataSet& accounts, CompanyList& list);

} // namespace ContactAccountLink
} // namespace px
