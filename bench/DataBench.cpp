// The data module alone, without the windows (bench_program measures the whole program):
// start-up, a contact save with the refreshes it brings, a refresh that finds nothing
// changed, and peak memory, at 1,000, 10,000 and 100,000 contacts; each time also as a
// ratio to the sqlite3 tool reading the same rows.
#include "BenchDatabase.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <memory>

namespace px::bench {
namespace {

std::unique_ptr<MainDataModule> startModule(const QString& path) {
    auto module = std::make_unique<MainDataModule>();
    openBenchModule(*module, path);
    return module;
}

void setRatio(benchmark::State& state, double ourSeconds, double baseSeconds) {
    state.counters["sqlite3_ms"] = baseSeconds * 1000;
    state.counters["ratio_to_sqlite3"] = ourSeconds / baseSeconds;
}

void BM_DataModuleOnly_StartUp(benchmark::State& state) {
    const QString path = benchDatabase(int(state.range(0)));
    const double base = sqlite3ReadSeconds(path);
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto module = startModule(path);
        total += timer.nsecsElapsed() / 1e9;
        benchmark::DoNotOptimize(module->PeopleCompanyDet->recordCount());
        state.PauseTiming();
        module.reset();
        state.ResumeTiming();
    }
    setRatio(state, total / double(state.iterations()), base);
}

void BM_DataModuleOnly_ContactSave(benchmark::State& state) {
    const QString path = benchDatabase(int(state.range(0)));
    const double base = sqlite3ReadSeconds(path);
    auto module = startModule(path);
    DataSet& contact = *module->PeopleCompanyDet;
    int n = 0;
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        // The data rules bring the rest: the person-name source re-read at edit and
        // after the save, the three suggestion queries read again and their lists refilled.
        contact.edit();
        contact.setValue("Profession", QStringLiteral("Profession %1").arg(++n % 7));
        contact.post();
        total += timer.nsecsElapsed() / 1e9;
    }
    setRatio(state, total / double(state.iterations()), base);
}

void BM_DataModuleOnly_RefreshUnchangedPeopleTable(benchmark::State& state) {
    const QString path = benchDatabase(int(state.range(0)));
    const double base = sqlite3ReadSeconds(path);
    auto module = startModule(path);
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        module->PeopleTable->refresh();
        total += timer.nsecsElapsed() / 1e9;
    }
    setRatio(state, total / double(state.iterations()), base);
}

// Peak memory is measured in a process of its own that only starts up, so that
// nothing else this benchmark did counts.
void BM_DataModuleOnly_StartUpPeakMemory(benchmark::State& state) {
    const QString path = benchDatabase(int(state.range(0)));
    const QString probe =
        QCoreApplication::applicationDirPath() + QStringLiteral("/px_startup_probe");
    double peakMiB = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(probe, {path});
        p.waitForFinished(-1);
        if (p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            return;
        }
        peakMiB = p.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    }
    state.counters["peak_MiB"] = peakMiB;
    state.counters["file_MiB"] = fileMiB(path);
    state.counters["peak_to_file"] = peakMiB / fileMiB(path);
}

BENCHMARK(BM_DataModuleOnly_StartUp)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DataModuleOnly_ContactSave)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_DataModuleOnly_RefreshUnchangedPeopleTable)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataModuleOnly_StartUpPeakMemory)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace px::bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    px::ScopedFakePlatform fakes;
    return px::bench::runBenchmarks(argc, argv);
}
