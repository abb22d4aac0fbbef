// Runs one import on a database and a file given, as the workspace's command runs it after
// the file dialog, and prints the peak resident memory of the process in KiB. Given no
// file, it only opens the database: the base that the import's own memory is measured
// against.
//
//   px_import_probe <contacts|accounts|vcard> <Pellucor.px> [file]
#include "PeakMemory.h"
#include "data/ConnectionString.h"
#include "data/DataError.h"
#include "data/MainDataModule.h"
#include "platform/QtSettings.h"
#include "platform/doubles/FakePlatform.h"
#include "workspace/AccountsCsvImport.h"
#include "workspace/ContactsCsvImport.h"
#include "workspace/VCardImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3 || argc > 4)
        return 2;
    const QString kind = QString::fromLocal8Bit(argv[1]);
    px::ScopedFakePlatform fakes;
    try {
        px::MainDataModule module;
        module.MainADOConnection.setConnectionString(px::buildConnectionString(
            QFileInfo(QString::fromLocal8Bit(argv[2])).absolutePath() + QLatin1Char('/'),
            QString::fromUtf8(px::kDefaultDatabasePassword)));
        module.MainADOConnection.open();
        module.OpenDataSets(true);
        if (argc == 4) {
            QFile file(QString::fromLocal8Bit(argv[3]));
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            const QByteArray bytes = file.readAll();
            const px::LegacyCodePage legacy = px::LegacyCodePage::windows1252();
            px::ImportMessages messages;
            if (kind == QLatin1String("contacts"))
                messages = px::importContactsCsv(module, bytes, legacy);
            else if (kind == QLatin1String("accounts"))
                messages = px::importAccountsCsv(module, bytes, legacy);
            else if (kind == QLatin1String("vcard"))
                messages =
                    px::importVCardContacts(module, bytes, QFileInfo(file).fileName(), legacy);
            else
                return 2;
            for (const px::ImportMessage& message : messages)
                std::fprintf(stderr, "%s\n", qPrintable(message.text.left(200)));
        }
    } catch (const px::DataError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    px::bench::printPeakResidentKiB();
    return 0;
}
