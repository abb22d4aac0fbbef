/*
 * Decides whether switching to a page calls for a warning. Each guarded page is tied to its master
 * data set and key field. isEmptyKey reports whether that key is missing on the current row. Pages
 * without a rule, and pages whose key is present, get an empty message.
 */
#include "PageRules.h"

#include "Workspace.h"
#include "data/MainDataModule.h"

namespace px {

bool isEmptyKey(const DataSet* dataSet, const QString& field) {
    if (dataSet == nullptr || !dataSet->active())
        return true;
    // A row being inserted is current even though the view does not hold it yet.
    if (dataSet->currentIndex() < 0 && dataSet->state() != DataSetState::Insert)
        return true;
    // A null field and a field whose text is empty both count as an empty key.
    return dataSet->isNull(field) || dataSet->text(field).isEmpty();
}

QString pageChangeMessage(const MainDataModule& data, int page) {
    const QString companyFirst = QStringLiteral("Please, Select company first.");
    switch (page) {
    // Projects and People both need a current company. Subprojects need a project, and
    // Contribution needs a subproject. For example, switching to Contribution while SubProjectID
    // is empty returns "Please, Select subproject first."
    case Workspace::ProjectsPage:
        if (isEmptyKey(data.CompaniesTable.get(), QStringLiteral("CompanyID")))
            return companyFirst;
        break;
    case Workspace::SubProjectsPage:
        if (isEmptyKey(data.ProjectsDetail.get(), QStringLiteral("ProjectID")))
            return QStringLiteral("Please, Select company and then project.");
        break;
    case Workspace::PeoplePage:
        if (isEmptyKey(data.CompaniesTable.get(), QStringLiteral("CompanyID")))
            return companyFirst;
        break;
    case Workspace::ContributionPage:
        if (isEmptyKey(data.SubProjectsDetail.get(), QStringLiteral("SubProjectID")))
            return QStringLiteral("Please, Select subproject first.");
        break;
    // Every other page yields the empty message.
    default:
        break;
    }
    return {};
}

} // namespace px
