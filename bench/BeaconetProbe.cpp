// Starts Beaconet's data, windows and timers on the database given, lets its first ticks
// build the reminders and check the alerts, and prints the peak resident memory of the
// process in KiB.
#include "PeakMemory.h"
#include "alerts/Beaconet.h"
#include "alerts/BeaconetData.h"
#include "alerts/BeaconetMainWindow.h"
#include "data/ConnectionString.h"
#include "data/DataError.h"
#include "platform/QtSettings.h"
#include "platform/doubles/FakePlatform.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    px::ScopedFakePlatform fakes;
    try {
        px::BeaconetData data;
        data.open(px::buildConnectionString(
            QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/'),
            QString::fromUtf8(px::kDefaultDatabasePassword)));
        px::BeaconetMainWindow windows;
        px::Beaconet beaconet(data, windows);
        beaconet.start();
        fakes.timersFake->advance(2000);
        QApplication::processEvents();
    } catch (const px::DataError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    px::bench::printPeakResidentKiB();
    return 0;
}
