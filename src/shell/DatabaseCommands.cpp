/*
 * Runs the backup and restore commands against the database file named in MainADOConnection's
 * connection string. Each command first requires the kJetProvider provider and asks the user for a
 * file. It then runs the copy with a ProgressWindow, whose callback updates the label and bar and
 * lets the user cancel. The result enum picks the message shown. A restore first checks the chosen
 * backup and asks for confirmation. After a restore that may have touched the database, it reopens
 * the data sets and calls endProgram.
 */
#include "DatabaseCommands.h"

#include "controls/UserAction.h"
#include "data/ConnectionString.h"
#include "data/DatabaseBackup.h"
#include "data/FileIdentity.h"
#include "data/MainDataModule.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace px {

namespace {

// Matches either case of the extension in the file dialogs.
const char* const kBackupFilter = "Pellucor Backup (*.pxb *.PXB)";
// Always upper case, whatever case the user typed.
const char* const kBackupExtension = ".PXB";

// Shown only once the work has run for the delay; Cancel asks it to stop at its next
// report. While it is hidden no input reaches the program (a second click on Backup
// would start a second copy); once shown it is modal to its window.
class ProgressWindow {
public:
    // A range of 0 to 0 starts as a busy bar. Auto reset and auto close are off, so reaching the
    // maximum in one stage does not hide the window before the next stage. started_ times the
    // delay from construction.
    ProgressWindow(QWidget* parent, int delayMs)
        : dialog_(QString(), QStringLiteral("Cancel"), 0, 0, parent), delayMs_(delayMs) {
        dialog_.setObjectName(QStringLiteral("CopyProgress"));
        dialog_.setWindowTitle(QString::fromLatin1(kProductTitle));
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(delayMs);
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        dialog_.setMinimumWidth(360);
        started_.start();
    }

    // Returns false once Cancel has been pressed; the copy takes that as its request to stop. For
    // example, a report with total 0 shows a busy bar, and one with done 50 of 200 shows a
    // quarter.
    bool report(CopyStage stage, qint64 done, qint64 total) {
        const bool newStage = stage != stage_;
        if (newStage) {
            stage_ = stage;
            dialog_.setLabelText(progressLabel(int(stage)));
        }
        // An unknown whole shows a busy bar.
        dialog_.setMaximum(total > 0 ? int(total) : 0);
        dialog_.setValue(total > 0 ? int(done) : 0);
        if (!dialog_.isVisible() && !dialog_.wasCanceled() && started_.elapsed() >= delayMs_)
            dialog_.show();
        // Events are processed on each new stage and otherwise at most every kEventsEveryMs. While
        // the window is hidden, user input is held back.
        if (newStage || !lastEvents_.isValid() || lastEvents_.elapsed() >= kEventsEveryMs) {
            lastEvents_.start();
            QCoreApplication::processEvents(
                dialog_.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        }
        return !dialog_.wasCanceled();
    }
    // The callback points at this window, so it must not be used after the window is gone. Each
    // copy call below returns before its window is destroyed.
    CopyProgress callback() {
        return [this](CopyStage stage, qint64 done, qint64 total) {
            return report(stage, done, total);
        };
    }
    void close() { dialog_.close(); }

private:
    static constexpr int kEventsEveryMs = 30;
    QProgressDialog dialog_;
    int delayMs_;
    QElapsedTimer started_;
    QElapsedTimer lastEvents_;
    // Matches no real stage, so the first report always sets the label.
    CopyStage stage_ = CopyStage(-1);
};

// The data source of the connection string, with forward slashes.
QString databasePath(const MainDataModule& data) {
    return QDir::fromNativeSeparators(
        parseConnectionString(data.MainADOConnection.connectionString()).dataSource);
}

QString databasePassword(const MainDataModule& data) {
    return parseConnectionString(data.MainADOConnection.connectionString()).password;
}

bool desktopProvider(const MainDataModule& data) {
    return data.MainADOConnection.providerName() == QLatin1String(kJetProvider);
}

void error(const char* text) {
    messageBoxes().show(MessageKind::Error, QString::fromLatin1(text));
}

void information(const QString& text) {
    messageBoxes().show(MessageKind::Information, text);
}

} // namespace

// Both checking stages share one label, and so do both safety-copy stages. A value outside the
// enum gives an empty label.
QString progressLabel(int stage) {
    switch (CopyStage(stage)) {
    case CopyStage::Writing:
        return QStringLiteral("Writing the backup...");
    case CopyStage::CheckingCopy:
    case CopyStage::CheckingBackup:
        return QStringLiteral("Checking the backup...");
    case CopyStage::SafetyCopy:
    case CopyStage::CheckingSafetyCopy:
        return QStringLiteral("Making a safety copy of the database...");
    case CopyStage::Converting:
        return QStringLiteral("Preparing the backup...");
    case CopyStage::Restoring:
        return QStringLiteral("Restoring the database...");
    case CopyStage::CheckingRestored:
        return QStringLiteral("Checking the restored database...");
    case CopyStage::PuttingBack:
        return QStringLiteral("Putting the database back...");
    }
    return {};
}

DatabaseCommands::DatabaseCommands(MainDataModule& data, QWidget* parent)
    : data_(data), parent_(parent) {}

void DatabaseCommands::backup() {
    runUserAction([this] { runBackup(); });
}

void DatabaseCommands::restore() {
    runUserAction([this] { runRestore(); });
}

void DatabaseCommands::runBackup() {
    // Other providers get the message without a file dialog.
    if (!desktopProvider(data_)) {
        information(QStringLiteral("This feature is available for the desktop version only. To "
                                   "backup your database, please contact your database "
                                   "administrator."));
        return;
    }
    const std::optional<QString> name = fileDialogs().saveFileName(
        QStringLiteral("Save As"), QString::fromLatin1(kBackupFilter), QStringLiteral("Pellucor"));
    // No name means the user cancelled the dialog.
    if (!name)
        return;
    const QString database = databasePath(data_);
    // Without the database file there is nothing to copy, and the command ends without a message.
    if (!fileSystem().exists(database))
        return;
    // Appended whatever the name ends in: old.PXB becomes old.PXB.PXB.
    const QString target = *name + QLatin1String(kBackupExtension);
    // Compares file identities, not path texts, so another spelling of the live database's path is
    // also refused as the target.
    const FileIdentity live = fileIdentity(database);
    if (live == fileIdentity(target)) {
        error("Unable to create backup file.");
        return;
    }
    bool replace = false;
    if (fileSystem().exists(target)) {
        // The question names the file as *name plus ".PXB", which is the target built above.
        if (!messageBoxes().askYesNo(QStringLiteral("The file ") + QDir::toNativeSeparators(*name) +
                                     QStringLiteral(".PXB already exists. Do you want to replace "
                                                    "the existing file?")))
            return;
        // Tells writeBackup that it may overwrite the existing target.
        replace = true;
    }
    ProgressWindow progress(parent_, progressDelayMs_);
    const BackupResult result = writeBackup(data_.MainADOConnection, target,
                                            databasePassword(data_), replace, progress.callback());
    // Closed before any message box, so it does not stay up behind the message.
    progress.close();
    switch (result) {
    case BackupResult::Written:
    // A cancelled backup ends without a message.
    case BackupResult::Cancelled:
        break;
    case BackupResult::NotWritten:
        error("Unable to create backup file.");
        break;
    case BackupResult::NotReplaced:
        error("Unable to replace backup file.");
        break;
    }
}

void DatabaseCommands::runRestore() {
    if (!desktopProvider(data_)) {
        information(QStringLiteral("This feature is available for the desktop version only. To "
                                   "restore your database, please contact your database "
                                   "administrator."));
        return;
    }
    const QString database = databasePath(data_);
    const QString safety = safetyCopyPath(database);
    // A safety copy left by a run that ended badly; if it stays, the restore says so.
    if (fileSystem().exists(safety))
        fileSystem().remove(safety);
    const std::optional<QString> chosen =
        fileDialogs().openFileName(QStringLiteral("Open"), QString::fromLatin1(kBackupFilter));
    if (!chosen)
        return;
    const QString password = databasePassword(data_);

    BackupFile backup(*chosen);
    {
        ProgressWindow progress(parent_, progressDelayMs_);
        bool cancelled = false;
        // An empty problem means the backup can be restored; cancelling the check sets cancelled
        // instead.
        const QString problem = backup.problem(password, database, progress.callback(), &cancelled);
        progress.close();
        if (cancelled)
            return;
        if (!problem.isEmpty()) {
            messageBoxes().show(MessageKind::Error, unusableBackupMessage(*chosen, problem));
            return;
        }
    }
    if (!messageBoxes().askYesNo(
            QStringLiteral("This will overwrite the existing database. Proceed?")))
        return;

    ProgressWindow progress(parent_, progressDelayMs_);
    // busyGiveUpMs_ bounds the wait for a lock that another program holds on the file.
    const RestoreResult result = restoreDatabase(data_.MainADOConnection, backup, password,
                                                 progress.callback(), busyGiveUpMs_);
    progress.close();
    const QString closing = QString::fromLatin1(kProductTitle) + QStringLiteral(" will close now");
    switch (result) {
    // These three cases return without reopening the data sets or calling endProgram, so the
    // program keeps running.
    case RestoreResult::Cancelled:
        return;
    case RestoreResult::NoSafetyCopy:
        error("Unable to overwrite existing database.");
        return;
    case RestoreResult::NotCopied:
        error("Unable to restore database.");
        return;
    // This case and the two below reopen the data sets, show their messages and then fall through
    // to endProgram.
    case RestoreResult::Restored:
        reopenDataSets();
        information(closing +
                    QStringLiteral(". Restored database will be loaded the next time "
                                   "you run ") +
                    QString::fromLatin1(kProductTitle) + QLatin1Char('.'));
        break;
    case RestoreResult::PutBack:
        reopenDataSets();
        error("Unable to restore database.");
        information(closing + QStringLiteral(" to avoid any data loss."));
        break;
    case RestoreResult::NotPutBack:
        reopenDataSets();
        error("Unable to restore database.");
        information(closing +
                    QStringLiteral(" to avoid any data loss. The database as it was before the "
                                   "restore is kept in '%1'.")
                        .arg(QDir::toNativeSeparators(safety)));
        break;
    }
    // If endProgram is unset, the program keeps running after the messages.
    if (endProgram)
        endProgram();
}

void DatabaseCommands::reopenDataSets() {
    // The copy went in through this connection, which does not count its own writes as
    // changes: without this the windows would go on showing the rows from before, and
    // a row left in edit would be saved into the restored database.
    data_.MainADOConnection.markAllStale();
    data_.OpenDataSets(false);
    data_.OpenDataSets(true);
}

} // namespace px
