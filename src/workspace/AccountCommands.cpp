/*
 * Performs the Accounts page's data-set actions. The name search locates a row and then re-reads
 * the set. The two setters first move a browsing row into edit. The file opener hands the current
 * row's path to the desktop shell and reports any failure in an error box.
 */
#include "AccountCommands.h"

#include "data/DataSet.h"
#include "platform/Platform.h"

namespace px::AccountCommands {

namespace {

// Only a browsing row is switched. A row already in edit or insert keeps its state, so a new row
// is still saved as an insert.
void putInEdit(DataSet& dataSet) {
    if (dataSet.state() == DataSetState::Browse)
        dataSet.edit();
}

} // namespace

void searchByName(DataSet& accounts, const QString& text) {
    accounts.locate({QStringLiteral("AccountName")}, {text},
                    LocateOptions{.caseInsensitive = true, .partialKey = true});
    accounts.refresh();
}

void setFileDate(DataSet& files, const QDate& date) {
    putInEdit(files);
    files.setValue(QStringLiteral("Date"), date);
}

void setFilePath(DataSet& files, const QString& path) {
    putInEdit(files);
    files.setValue(QStringLiteral("FilePath"), path);
    // The Open cell gets the label text, so the grid's Open column shows an action beside each
    // stored path.
    files.setValue(QStringLiteral("OPENFILE"), QStringLiteral("OPEN FILE"));
}

bool openFile(const DataSet& files) {
    // A row in insert counts as current even when currentIndex() is negative. An inactive set
    // gives an empty path, which then reaches the error box.
    const bool hasRow =
        files.active() && (files.currentIndex() >= 0 || files.state() == DataSetState::Insert);
    const QString path = hasRow ? files.text(QStringLiteral("FilePath")) : QString();
    // An empty path never reaches the desktop: it would open nothing, or a folder.
    if (!path.trimmed().isEmpty() && shell().openFile(path))
        return true;
    messageBoxes().show(MessageKind::Error,
                        QStringLiteral("File not found. Please check the file path."));
    return false;
}

} // namespace px::AccountCommands
