// What a salesperson waits for on the opportunity pages of a file with 100,000 contacts,
// 1,000 companies of 10 projects, each of 5 subprojects with 3 status steps and 4
// buying-centre roles: moving to another company, project or subproject (the detail
// data sets following, and the history query showing the new subproject's steps, as its
// refresh rule does), and saving a changed role with the lookups it refreshes. Then
// preparing the companies report of a company with 100 projects of 10 subprojects in
// that file: the report built and laid out in pages, up to the preview. Ratios are to
// the sqlite3 tool reading every table.
#include "BenchDatabase.h"
#include "LayingOutViewer.h"
#include "WidgetBench.h"
#include "data/MainDataModule.h"
#include "reports/CompaniesReport.h"
#include "tools/newdb/SampleData.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace px::bench {
namespace {

const QString kBigCompany = QStringLiteral("Benchmark Holdings");
constexpr int kBigProjects = 100;
constexpr int kBigSubprojects = 10;

SampleSize opportunitySize() {
    SampleSize size;
    size.contacts = 100000;
    size.companies = 1000;
    size.projectsPerCompany = 10;
    size.subprojectsPerProject = 5;
    size.historyPerSubproject = 3;
    size.rolesPerSubproject = 4;
    return size;
}

// The generated file with, besides, the big company of the report, added once through
// the data sets as the pages add rows.
QString opportunityDatabase() {
    static const QString path = [] {
        const QString file = benchDatabase(opportunitySize());
        MainDataModule module;
        openBenchModule(module, file);
        DataSet& companies = *module.CompaniesTable;
        companies.insert();
        companies.setValue(QStringLiteral("Name"), kBigCompany);
        companies.setValue(QStringLiteral("Address"), QStringLiteral("1 Market Square, Leeds"));
        companies.post();
        DataSet& projects = *module.ProjectsDetail;
        DataSet& subprojects = *module.SubProjectsDetail;
        for (int p = 0; p < kBigProjects; ++p) {
            projects.insert();
            projects.setValue(QStringLiteral("Name"), QStringLiteral("Project %1").arg(p + 1));
            projects.setValue(QStringLiteral("Code"), QStringLiteral("B-%1").arg(p + 1));
            projects.setValue(QStringLiteral("Comments"), QStringLiteral("Phased over two years."));
            projects.post();
            for (int s = 0; s < kBigSubprojects; ++s) {
                subprojects.insert();
                subprojects.setValue(QStringLiteral("Name"), QStringLiteral("Part %1").arg(s + 1));
                subprojects.setValue(QStringLiteral("Code"),
                                     QStringLiteral("B-%1-%2").arg(p + 1).arg(s + 1));
                subprojects.setValue(QStringLiteral("Comments"), QStringLiteral("Quoted."));
                subprojects.post();
            }
        }
        return file;
    }();
    return path;
}

struct Opened {
    Opened() : path(opportunityDatabase()) { openBenchModule(module, path); }
    QString path;
    MainDataModule module;

    // The history grid follows the current subproject through the query's refresh rule.
    void showHistory() { module.SubProjectHistoryQ->refresh(); }
};

void report(benchmark::State& state, double total, const Opened& opened) {
    setRatioCounters(state, total, long(state.iterations()), sqlite3ReadSeconds(opened.path));
    const MainDataModule& m = opened.module;
    state.counters["companies"] = double(m.CompaniesTable->recordCount());
    state.counters["projects"] = double(m.ProjectsTable->recordCount());
    state.counters["subprojects"] = double(m.SubProjectsTable->recordCount());
    state.counters["roles"] = double(m.BusinessTable->recordCount());
}

void BM_MoveToAnotherCompany(benchmark::State& state) {
    Opened opened;
    DataSet& companies = *opened.module.CompaniesTable;
    const int count = companies.recordCount();
    QElapsedTimer timer;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const int to = int((qint64(++n) * 389) % count);
        timer.start();
        companies.moveTo(to);
        opened.showHistory();
        total += timer.nsecsElapsed() / 1e9;
    }
    state.counters["history_rows"] = double(opened.module.SubProjectHistoryQ->recordCount());
    report(state, total, opened);
}

void BM_MoveToAnotherProject(benchmark::State& state) {
    Opened opened;
    opened.module.CompaniesTable->moveTo(500);
    DataSet& projects = *opened.module.ProjectsDetail;
    QElapsedTimer timer;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const int to = ++n % projects.recordCount();
        timer.start();
        projects.moveTo(to);
        opened.showHistory();
        total += timer.nsecsElapsed() / 1e9;
    }
    report(state, total, opened);
}

void BM_MoveToAnotherSubproject(benchmark::State& state) {
    Opened opened;
    opened.module.CompaniesTable->moveTo(500);
    DataSet& subprojects = *opened.module.SubProjectsDetail;
    QElapsedTimer timer;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const int to = ++n % subprojects.recordCount();
        timer.start();
        subprojects.moveTo(to);
        opened.showHistory();
        total += timer.nsecsElapsed() / 1e9;
    }
    state.counters["roles_shown"] = double(opened.module.PeopleDetail->recordCount());
    report(state, total, opened);
}

void BM_SaveRole(benchmark::State& state) {
    Opened opened;
    opened.module.CompaniesTable->moveTo(500);
    DataSet& roles = *opened.module.PeopleDetail;
    QElapsedTimer timer;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        // A role ticked in the grid and a new weight typed, then the navigator's save.
        roles.edit();
        roles.setValue(QStringLiteral("SPInfluencer"), ++n % 2 == 0);
        roles.setValue(QStringLiteral("SPWeight"), 5 + n % 20 * 5);
        timer.start();
        roles.post();
        total += timer.nsecsElapsed() / 1e9;
    }
    report(state, total, opened);
}

// The first move after a save: the roles' snapshot is new, so following the subproject
// groups its rows afresh.
void BM_MoveAfterSavingARole(benchmark::State& state) {
    Opened opened;
    opened.module.CompaniesTable->moveTo(500);
    DataSet& subprojects = *opened.module.SubProjectsDetail;
    DataSet& roles = *opened.module.PeopleDetail;
    QElapsedTimer timer;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        roles.edit();
        roles.setValue(QStringLiteral("SPWeight"), 5 + ++n % 20 * 5);
        roles.post();
        timer.start();
        subprojects.moveTo(n % subprojects.recordCount());
        opened.showHistory();
        total += timer.nsecsElapsed() / 1e9;
    }
    report(state, total, opened);
}

void BM_CompaniesReportPreparation(benchmark::State& state) {
    Opened opened;
    MainDataModule& module = opened.module;
    if (!module.CompaniesTable->locate({QStringLiteral("Name")}, {kBigCompany})) {
        state.SkipWithError("the big company is missing");
        return;
    }
    QElapsedTimer timer;
    double total = 0;
    int pages = 0, lines = 0;
    for (auto _ : state) {
        // As the pages stand when the user presses "Report...": on the first project.
        module.ProjectsDetail->first();
        timer.start();
        LayingOutViewer viewer;
        CompaniesReport(module).preview(viewer);
        total += timer.nsecsElapsed() / 1e9;
        pages = int(viewer.document.pages.size());
        lines = int(viewer.document.lines.size());
    }
    state.counters["pages"] = pages;
    state.counters["lines"] = lines;
    report(state, total, opened);
}

BENCHMARK(BM_MoveToAnotherCompany)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_MoveToAnotherProject)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_MoveToAnotherSubproject)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_SaveRole)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MoveAfterSavingARole)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CompaniesReportPreparation)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace px::bench

int main(int argc, char** argv) {
    return px::bench::runWidgetBenchmarks(argc, argv);
}
