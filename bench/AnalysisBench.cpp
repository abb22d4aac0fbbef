// The analysis and targeting commands at 10,000 and 100,000 contacts: the lookup data
// analysis up to its preview (the report laid out, the window left out), and a filtering
// with three criteria and with none. Each is compared with the sqlite3 tool running the
// equivalent SELECT ... GROUP BY or SELECT ... WHERE over the same file in the same run.
#include "BenchDatabase.h"
#include "LayingOutViewer.h"
#include "WidgetBench.h"
#include "analysis/ContactFiltersWindow.h"
#include "analysis/LookupAnalysisReport.h"
#include "data/MainDataModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace px::bench {
namespace {

constexpr const char* kFirstCompany = "(SELECT MIN(CompanyID) FROM Companies)";

// The counts of the whole and of the importance classes, then the eight dimensions of
// the high-importance customers.
QString analysisSql() {
    const QString company = QString::fromLatin1(kFirstCompany);
    QString sql = QStringLiteral("SELECT PersonType, CustoemrImportance, COUNT(*) FROM People "
                                 "WHERE CompanyID = %1 GROUP BY PersonType, CustoemrImportance;")
                      .arg(company);
    for (const char* field : {"Gender", "Household", "EducationLevel", "Industry", "CompanySize",
                              "Income", "ProspectingMethod", "ApproachType"})
        sql += QStringLiteral("SELECT %1, COUNT(*) FROM People WHERE CompanyID = %2 AND "
                              "PersonType = 'Customer' AND CustoemrImportance = 'High' "
                              "GROUP BY %1;")
                   .arg(QString::fromLatin1(field), company);
    return sql;
}

void BM_LookupDataAnalysis(benchmark::State& state) {
    const QString path = benchDatabase(int(state.range(0)));
    MainDataModule module;
    openBenchModule(module, path);
    DataSet& contacts = *module.PeopleCompanyDet;

    QElapsedTimer timer;
    double total = 0;
    long runs = 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        LayingOutViewer viewer;
        timer.start();
        runLookupDataAnalysis(contacts, viewer);
        total += timer.nsecsElapsed() / 1e9;
        ++runs;
        lines = viewer.document.lines.size();
        benchmark::DoNotOptimize(viewer.document.lines.data());
    }
    setRatioCounters(state, total, runs, bestSqlite3Seconds(path, analysisSql()));
    state.counters["contacts"] = double(contacts.recordCount());
    state.counters["printed_lines"] = double(lines);
}
BENCHMARK(BM_LookupDataAnalysis)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The criteria of the filtering benchmark: a typical profile query.
const struct {
    const char* field;
    const char* value;
} kThreeCriteria[] = {
    {"PersonType", "Customer"}, {"CustoemrImportance", "High"}, {"Gender", "Male"}};

QString filteringSql(bool withCriteria) {
    QString sql = QStringLiteral("SELECT Name, PersonType, Mobile, TelCallback FROM People WHERE "
                                 "CompanyID = %1")
                      .arg(QString::fromLatin1(kFirstCompany));
    if (withCriteria)
        for (const auto& c : kThreeCriteria)
            sql += QStringLiteral(" AND lower(%1) = lower('%2')")
                       .arg(QString::fromLatin1(c.field), QString::fromLatin1(c.value));
    return sql + QLatin1Char(';');
}

// "Filter" pressed in the filters window (shown, so its grid is live) with three
// criteria ticked (range 1 = 1) or none.
void BM_Filtering(benchmark::State& state) {
    const QString path = benchDatabase(int(state.range(0)));
    const bool withCriteria = state.range(1) == 1;
    MainDataModule module;
    openBenchModule(module, path);
    ContactFiltersWindow filters(module);
    filters.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    double total = 0;
    long runs = 0;
    for (auto _ : state) {
        if (withCriteria)
            for (const auto& c : kThreeCriteria) {
                QCheckBox* box = filters.checkBox(QString::fromLatin1(c.field));
                if (!box->isChecked())
                    box->click();
                auto* list =
                    static_cast<QComboBox*>(filters.valueControl(QString::fromLatin1(c.field)));
                list->setCurrentText(QString::fromLatin1(c.value));
            }
        timer.start();
        filters.runFilter();
        total += timer.nsecsElapsed() / 1e9;
        ++runs;
        // What the grid shows is painted after the command, as the window would.
        QApplication::processEvents();
    }
    setRatioCounters(state, total, runs, bestSqlite3Seconds(path, filteringSql(withCriteria)));
    state.counters["results"] = double(filters.resultCount());
}
BENCHMARK(BM_Filtering)
    ->Args({10000, 1})
    ->Args({10000, 0})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
} // namespace px::bench

int main(int argc, char** argv) {
    return px::bench::runWidgetBenchmarks(argc, argv);
}
