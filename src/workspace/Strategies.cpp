/*
 * Builds the strategy program's arguments from the current company, project and subproject keys
 * and starts that program with them. It tells the user what to select when a key is missing, or
 * that the start failed.
 */
#include "Strategies.h"

#include "PageRules.h"
#include "data/MainDataModule.h"
#include "platform/Platform.h"

namespace px {

QStringList strategyArguments(const MainDataModule& data) {
    const std::pair<const DataSet*, const char*> keys[] = {
        {data.CompaniesTable.get(), "CompanyID"},
        {data.ProjectsDetail.get(), "ProjectID"},
        {data.SubProjectsDetail.get(), "SubProjectID"},
    };
    QStringList arguments;
    for (const auto& [dataSet, field] : keys) {
        const QString name = QString::fromLatin1(field);
        // Any one empty key gives an empty list, so a caller gets either all three keys, in
        // company, project, subproject order, or none.
        if (isEmptyKey(dataSet, name))
            return {};
        arguments << dataSet->text(name);
    }
    return arguments;
}

void startStrategies(const MainDataModule& data) {
    const QStringList arguments = strategyArguments(data);
    // An empty list can only come from a missing key, so the selection message is shown and
    // nothing is started.
    if (arguments.isEmpty()) {
        messageBoxes().show(MessageKind::Plain,
                            QStringLiteral("Please, select Company -> Project -> Subproject."));
        return;
    }
    // Each key is an argument of its own: nothing here passes through a command line.
    if (!shell().startProgram(QString::fromLatin1(kStrategyProgram), arguments))
        messageBoxes().show(MessageKind::Error,
                            QStringLiteral("The strategy program Tacticor could not be started."));
}

} // namespace px
