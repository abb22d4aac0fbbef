// What the salesperson waits for between pressing "Report" on the Contacts page and the
// preview opening, at 10,000 and 100,000 contacts: the tactics of the current contact
// (its 24 questionnaire rows re-read and scored) and the contact report laid out in
// pages. The preview window itself is left out. Ratios are to the sqlite3 tool reading
// every table.
#include "BenchDatabase.h"
#include "LayingOutViewer.h"
#include "WidgetBench.h"
#include "advice/PersonalityWindow.h"
#include "data/MainDataModule.h"
#include "reports/ContactReport.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace px::bench {
namespace {

struct Opened {
    explicit Opened(const QString& path) {
        openBenchModule(module, path);
        retail = std::make_unique<PersonalityWindow>(module);
    }
    MainDataModule module;
    std::unique_ptr<PersonalityWindow> retail;
};

// What the "Report" command does after the tactics are known, up to the preview.
ReportDocument prepareContactReport(MainDataModule& module, const QStringList& tactics) {
    LayingOutViewer viewer;
    ContactReport(module, tactics).preview(viewer);
    return std::move(viewer.document);
}

void setCounters(benchmark::State& state, double total, long runs, const QString& path) {
    setRatioCounters(state, total, runs, sqlite3ReadSeconds(path));
}

void BM_ContactReportPreparation(benchmark::State& state) {
    const QString path = benchDatabase(int(state.range(0)));
    Opened opened(path);
    MainDataModule& module = opened.module;
    PersonalityWindow& retail = *opened.retail;

    // One contact in ten has answered the questionnaire: stand on the first of them, so
    // the tactics are a full list rather than the "please answer" line.
    DataSet& people = *module.PeopleCompanyDet;
    people.first();
    while (retail.questions->isEmpty() && !people.eof())
        people.next();

    QElapsedTimer timer;
    double total = 0;
    long runs = 0;
    qsizetype pages = 0, lines = 0;
    for (auto _ : state) {
        timer.start();
        retail.buildTactics();
        const ReportDocument document = prepareContactReport(module, retail.tacticsLines());
        total += timer.nsecsElapsed() / 1e9;
        ++runs;
        pages = qsizetype(document.pages.size());
        lines = document.lines.size();
        benchmark::DoNotOptimize(document.lines.data());
    }
    setCounters(state, total, runs, path);
    state.counters["tactics_lines"] = double(retail.tacticsLines().size());
    state.counters["pages"] = double(pages);
    state.counters["printed_lines"] = double(lines);
}
BENCHMARK(BM_ContactReportPreparation)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The first report of a contact who never answered: its 24 question rows are written
// before the tactics are read.
void BM_FirstContactReport(benchmark::State& state) {
    const QString path = benchDatabase(int(state.range(0)));
    Opened opened(path);
    DataSet& people = *opened.module.PeopleCompanyDet;
    DataSet& questions = *opened.retail->questions;
    people.first();
    QElapsedTimer timer;
    double total = 0;
    long runs = 0;
    for (auto _ : state) {
        while (!questions.isEmpty() && !people.eof())
            people.next();
        if (people.eof()) {
            state.SkipWithError("no contact without answers left");
            break;
        }
        timer.start();
        opened.retail->buildTactics();
        const ReportDocument document =
            prepareContactReport(opened.module, opened.retail->tacticsLines());
        total += timer.nsecsElapsed() / 1e9;
        ++runs;
        benchmark::DoNotOptimize(document.lines.data());
    }
    if (runs)
        setCounters(state, total, runs, path);
}
BENCHMARK(BM_FirstContactReport)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
} // namespace px::bench

int main(int argc, char** argv) {
    return px::bench::runWidgetBenchmarks(argc, argv);
}
