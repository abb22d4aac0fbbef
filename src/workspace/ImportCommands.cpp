/*
 * Runs an import command from start to finish. It asks for a file using the CSV or vCard filter,
 * then, inside runUserAction, reads the code page from the settings and the whole file. It shows a
 * window-modal progress dialog and hands the bytes to the importer for the chosen kind. Finally it
 * closes the dialog and shows each returned message in order. A DataError raised while reading or
 * importing is thrown inside the action passed to runUserAction.
 */
#include "ImportCommands.h"

#include "AccountsCsvImport.h"
#include "ContactsCsvImport.h"
#include "VCardImport.h"
#include "controls/UserAction.h"
#include "data/DataError.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

namespace px {

namespace {

const char* const kCsvFilter = "CSV (Comma delimited) (*.csv *.CSV)";
const char* const kVCardFilter = "vCard address book (*.vcf *.vcard)";

// Both an open failure and a read failure throw DataError, naming the native path and Qt's error
// string.
QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("Cannot open file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DataError(QStringLiteral("Cannot read file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    return bytes;
}

// A code page name that LegacyCodePage does not know throws instead of falling back to a default.
LegacyCodePage settingsCodePage() {
    const QString name = settings().legacyCodePage();
    if (auto codePage = LegacyCodePage::named(name))
        return *codePage;
    throw DataError(
        QStringLiteral("The code page \"%1\" named in the settings is not known.").arg(name));
}

} // namespace

void runImportCommand(ImportKind kind, MainDataModule& data, QWidget* parent) {
    const bool vcard = kind == ImportKind::ContactsVCard;
    const std::optional<QString> path = fileDialogs().openFileName(
        QStringLiteral("Open"), QString::fromLatin1(vcard ? kVCardFilter : kCsvFilter));
    // If the user cancels the file dialog, nothing is read or imported.
    if (!path)
        return;
    runUserAction([&] {
        const LegacyCodePage codePage = settingsCodePage();
        const QByteArray file = readWholeFile(*path);

        // Shown only when the import runs longer than half a second.
        QProgressDialog progressDialog(QStringLiteral("Importing..."), QStringLiteral("Cancel"), 0,
                                       0, parent);
        progressDialog.setObjectName(QStringLiteral("ImportProgress"));
        progressDialog.setWindowTitle(QString::fromUtf8(kProductTitle));
        progressDialog.setWindowModality(Qt::WindowModal);
        progressDialog.setMinimumDuration(500);
        // With auto reset and auto close off, the dialog stays until it is closed explicitly, even
        // when the value reaches the maximum.
        progressDialog.setAutoReset(false);
        progressDialog.setAutoClose(false);
        // Counts are narrowed to int for the dialog; the callback returns false once Cancel has
        // been pressed.
        const ImportProgress progress = [&](qint64 done, qint64 total) {
            progressDialog.setMaximum(int(total));
            progressDialog.setValue(int(done));
            return !progressDialog.wasCanceled();
        };

        ImportMessages messages;
        switch (kind) {
        case ImportKind::ContactsCsv:
            messages = importContactsCsv(data, file, codePage, progress);
            break;
        case ImportKind::AccountsCsv:
            messages = importAccountsCsv(data, file, codePage, progress);
            break;
        case ImportKind::ContactsVCard:
            messages =
                importVCardContacts(data, file, QFileInfo(*path).fileName(), codePage, progress);
            break;
        }
        // The dialog is closed before the message boxes appear.
        progressDialog.close();
        for (const ImportMessage& message : messages)
            messageBoxes().show(message.kind, message.text);
    });
}

} // namespace px
