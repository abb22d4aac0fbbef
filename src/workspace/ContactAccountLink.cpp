#include "ContactAccountLink.h"

#include "data/DataError.h"
#include "data/DataSet.h"

#include <algorithm>

namespace px::ContactAccountLink {

const std::pair<const char*, const char*> (&copiedFields())[14] {
    static const std::pair<const char*, const char*> fields[14] = {
        {"AccountSize", "CompanySize"},  {"AccountIndustry", "Industry"},
        {"AccountStreet", "BAStreet"},   {"AccountCity", "BACity"},
        {"AccountState", "BAState"},     {"AccountPostalCode", "BAPostalCode"},
        {"AccountCountry", "BACountry"}, {"AccountPostOfficeBox", "BAPostOfficeBox"},
        {"AccountMainTel", "TelMain"},   {"AccountTel1", "TelB1"},
        {"AccountTel2", "TelB2"},        {"AccountFax1", "FaxB1"},
        {"AccountFax2", "FaxB2"},        {"AccountWebPage", "WebPage"}};
    return fields;
}

namespace {

const QString& accountNameField() {
    static const QString name = QStringLiteral("AccountName");
    return name;
}

// The first account whose name is exactly `accountName` (letter case counts), found
// without moving the accounts; -1 when there is none.
int findAccount(const DataSet& accounts, const QString& accountName) {
    if (accountName.isEmpty())
        return -1;
    for (int i = 0; i < accounts.recordCount(); ++i)
        if (accounts.valueAt(i, accountNameField()).toString() == accountName)
            return i;
    return -1;
}

void copyCurrentAccount(DataSet& people, const DataSet& accounts) {
    people.edit();
    // A value the contact already holds is not written again: a contact whose copy is
    // up to date stays unchanged, and the next move does not save it.
    for (const auto& [from, to] : copiedFields()) {
        const QString field = QString::fromLatin1(to);
        const QVariant value = accounts.value(QString::fromLatin1(from));
        const QVariant held = people.value(field);
        if (held.isNull() != value.isNull() || held != value)
            people.setValue(field, value);
    }
}

} // namespace

bool copyAccount(DataSet& people, DataSet& accounts, const QString& accountName) {
    // A box showing nothing names no account, whatever names the accounts hold.
    const int at = findAccount(accounts, accountName);
    if (at < 0)
        return false;
    accounts.moveTo(at);
    copyCurrentAccount(people, accounts);
    return true;
}

bool showBusinessInfo(DataSet& people, DataSet& accounts, CompanyList& list) {
    list.clear();
    people.edit();
    // The names are read without moving the accounts: every move would have the
    // Accounts page follow it. The accounts move once, when the steps end.
    const int count = accounts.recordCount();
    if (count > 0) {
        try {
            // An account left in editing is saved before its name is listed.
            accounts.checkBrowseMode();
        } catch (const Abort&) {
            return false;
        }
        list.add(accounts.valueAt(0, accountNameField()).toString());
        try {
            // Ends the contact's editing: a changed contact is saved here. Reading the
            // contacts again once per account would find them as this read leaves them.
            people.refresh();
        } catch (const Abort&) {
            // The steps stop with the second account current, as a walk leaves them.
            accounts.moveTo(std::min(1, count - 1));
            return false;
        }
    }
    for (int i = 1; i < count; ++i)
        list.add(accounts.valueAt(i, accountNameField()).toString());
    people.edit();
    const int shown = findAccount(accounts, list.shownText());
    accounts.moveTo(std::max(shown, 0));
    if (shown >= 0)
        copyCurrentAccount(people, accounts);
    return true;
}

} // namespace px::ContactAccountLink
