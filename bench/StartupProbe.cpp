// Starts the data module on the database given, as Pellucor does, and prints the peak
// resident memory of the process in KiB.
#include "PeakMemory.h"
#include "data/ConnectionString.h"
#include "data/DataError.h"
#include "data/MainDataModule.h"
#include "platform/QtSettings.h"
#include "platform/doubles/FakePlatform.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    px::ScopedFakePlatform fakes;
    try {
        px::MainDataModule module;
        module.MainADOConnection.setConnectionString(px::buildConnectionString(
            QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/'),
            QString::fromUtf8(px::kDefaultDatabasePassword)));
        module.MainADOConnection.open();
        module.OpenDataSets(true);
    } catch (const px::DataError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    px::bench::printPeakResidentKiB();
    return 0;
}
