/*
 * Moves the companies to their first row so that the locate, keyed on that company's ID plus a
 * case-insensitive name prefix, searches only its contacts.
 */
#include "ContactSearch.h"

#include "data/DataSet.h"

namespace px {

void findContactByName(DataSet& companies, DataSet& people, const QString& text) {
    companies.first();
    const QString companyId = QStringLiteral("CompanyID");
    people.locate({companyId, QStringLiteral("Name")}, {companies.value(companyId), text},
                  LocateOptions{.caseInsensitive = true, .partialKey = true});
    people.refresh();
}

} // namespace px
