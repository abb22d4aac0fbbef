#include "QuestionsTable.h"

#include "MainDataModule.h"

namespace px {

std::unique_ptr<DataSet> makeQMainTable(MainDataModule& data, QObject* parent) {
    auto table = std::make_unique<DataSet>(QStringLiteral("QMainTable"), data.MainADOConnection,
                                           QStringLiteral("QuestionsMain"), parent);
    table->setMaster(data.PeopleCompanyDS, QStringLiteral("PersonID"), QStringLiteral("PersonID"));
    // The master already narrows the rows to one contact; within it the question number
    // decides, and rows with the same number keep the order in which they were added.
    table->setOrder(QStringLiteral("QuestionID"));
    return table;
}

} // namespace px
