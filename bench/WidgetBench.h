#pragma once

// The main of the benchmarks of windows and reports: a widgets application on the
// offscreen platform, with fakes of the platform services.

#include "BenchDatabase.h"
#include "platform/doubles/FakePlatform.h"

#include <QApplication>

namespace px::bench {

inline int runWidgetBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScopedFakePlatform fakes;
    return runBenchmarks(argc, argv);
}

} // namespace px::bench
