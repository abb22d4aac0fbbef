// The follow-up window alone, without the rest of the program (bench_program measures
// the whole program). What a salesperson waits for in the follow-up window at 100,000 contacts with
// three follow-ups each: opening the window, selecting another contact (its follow-ups shown) and
// saving a follow-up. Each runs through the window itself, painting included. Ratios are to the
// sqlite3 tool reading every table.
#include "BenchDatabase.h"
#include "WidgetBench.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "data/DataSet.h"
#include "data/MainDataModule.h"
#include "planner/FollowUpWindow.h"
#include "tools/newdb/SampleData.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace px::bench {
namespace {

QString followUpDatabase(int contacts) {
    SampleSize size;
    size.contacts = contacts;
    size.followUpsPerContact = 3;
    return benchDatabase(size);
}

struct OpenModule {
    explicit OpenModule(const QString& path) {
        openBenchModule(module, path);
        window = std::make_unique<FollowUpWindow>(module);
    }
    MainDataModule module;
    std::unique_ptr<FollowUpWindow> window;

    void show() {
        window->show();
        QApplication::processEvents();
    }
};

void report(benchmark::State& state, double totalSeconds, const QString& path) {
    setRatioCounters(state, totalSeconds, long(state.iterations()), sqlite3ReadSeconds(path));
}

void BM_FollowUpWindowOnly_OpenFollowUpWindow(benchmark::State& state) {
    const QString path = followUpDatabase(int(state.range(0)));
    OpenModule w(path);
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        w.show();
        total += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        w.window->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    report(state, total, path);
}

void BM_FollowUpWindowOnly_SelectAnotherContact(benchmark::State& state) {
    const QString path = followUpDatabase(int(state.range(0)));
    OpenModule w(path);
    w.show();
    DBGrid* contacts = w.window->contactsGrid;
    QElapsedTimer timer;
    double total = 0;
    int row = 0;
    int shown = 0;
    for (auto _ : state) {
        // Down the list from the middle, as a click on the next row does.
        row = row == 0 ? contacts->model()->rowCount() / 2 : row + 1;
        timer.start();
        contacts->setCurrentIndex(contacts->model()->index(row, 1));
        QApplication::processEvents();
        total += timer.nsecsElapsed() / 1e9;
        shown += w.window->followUpsGrid->model()->rowCount();
    }
    state.counters["follow-ups shown"] = double(shown) / double(state.iterations());
    report(state, total, path);
}

void BM_FollowUpWindowOnly_SaveFollowUp(benchmark::State& state) {
    const QString path = followUpDatabase(int(state.range(0)));
    OpenModule w(path);
    w.show();
    DBGrid* grid = w.window->followUpsGrid;
    const int description = int(grid->columns().size()) - 1;
    QElapsedTimer timer;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        grid->model()->setData(grid->model()->index(0, description),
                               QStringLiteral("Called back %1").arg(++n));
        state.ResumeTiming();
        timer.start();
        w.window->navigator->click(DBNavigator::Post);
        QApplication::processEvents();
        total += timer.nsecsElapsed() / 1e9;
    }
    report(state, total, path);
}

BENCHMARK(BM_FollowUpWindowOnly_OpenFollowUpWindow)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_FollowUpWindowOnly_SelectAnotherContact)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_FollowUpWindowOnly_SaveFollowUp)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
} // namespace px::bench

int main(int argc, char** argv) {
    return px::bench::runWidgetBenchmarks(argc, argv);
}
