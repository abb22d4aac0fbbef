#include "ContactAccountLink.h"

#include "data/DataError.h"
#include "data/DataSet.h"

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

bool copyAccount(DataSet& people, DataSet& accounts, const QString& accountName) {
    // A box showing nothing names no account, whatever names the accounts hold.
    if (accountName.isEmpty())
        return false;
    if (!accounts.locate({QStringLiteral("AccountName")}, {accountName}))
        return false;
    people.edit();
    for (const auto& [from, to] : copiedFields())
        people.setValue(QString::fromLatin1(to), accounts.value(QString::fromLatin1(from)));
    return true;
}

bool showBusinessInfo(DataSet& people, DataSet& accounts, CompanyList& list) {
    list.clear();
    people.edit();
    try {
        const int count = accounts.recordCount();
        if (count > 0) {
            accounts.first();
            for (int i = 0; i < count; ++i) {
                list.add(accounts.text(QStringLiteral("AccountName")));
                accounts.next();
                // Ends the contact's editing: a changed contact is saved here.
                people.refresh();
            }
        }
    } catch (const Abort&) {
        return false;
    }
    accounts.first();
    people.edit();
    copyAccount(people, accounts, list.shownText());
    return true;
}

} // namespace px::ContactAccountLink
