/*
 * Carries out the record toolbar's two deletions on a data set. Each asks its question through the
 * shared message boxes before deleting anything.
 */
#include "RecordCommands.h"

#include "data/DataSet.h"
#include "platform/Platform.h"

namespace px::RecordCommands {

bool deleteRecord(DataSet& dataSet) {
    if (dataSet.isEmpty()) {
        messageBoxes().show(MessageKind::Information, QStringLiteral("The database is empty."));
        return false;
    }
    if (!messageBoxes().askYesNo(QStringLiteral("This will delete the current record. Proceed?")))
        return false;
    dataSet.remove();
    return true;
}

int deleteAllRecords(DataSet& dataSet) {
    // The count is taken before the question. Together with the isEmpty check, it caps the loop: 5
    // rows when asked means at most 5 deletions, fewer if the set empties first.
    const int count = dataSet.recordCount();
    if (!messageBoxes().askNoYesToAll(
            QStringLiteral("This will delete ALL records in your database. Proceed?")))
        return 0;
    int deleted = 0;
    for (int i = 0; i < count && !dataSet.isEmpty(); ++i) {
        // Each pass moves to the first row and deletes it, so the loop never depends on where the
        // cursor was.
        dataSet.first();
        dataSet.remove();
        ++deleted;
    }
    return deleted;
}

} // namespace px::RecordCommands
