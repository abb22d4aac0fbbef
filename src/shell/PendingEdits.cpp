#include "PendingEdits.h"

#include "data/DataError.h"
#include "data/DataSet.h"
#include "platform/Platform.h"

namespace px {

namespace {

// Why the pending row could not be saved, or an empty text when it was.
QString trySave(DataSet& dataSet) {
    try {
        dataSet.checkBrowseMode();
        return {};
    } catch (const Abort&) {
        // The silent checks stop a save only for a row without a name.
        return QStringLiteral("The record has no name.");
    } catch (const DataError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

bool settlePendingEdits(const std::vector<DataSet*>& dataSets) {
    for (DataSet* ds : dataSets) {
        if (!ds->active() ||
            (ds->state() != DataSetState::Edit && ds->state() != DataSetState::Insert))
            continue;
        const QString reason = trySave(*ds);
        if (reason.isEmpty())
            continue;
        if (!messageBoxes().askYesNo(
                QStringLiteral("Your changes could not be saved:\n%1\n\nDiscard them and close "
                               "%2? Choose No to go back to them.")
                    .arg(reason, QString::fromUtf8(kProductTitle)),
                MessageBoxes::DefaultButton::No))
            return false;
        ds->cancel();
    }
    return true;
}

} // namespace px
