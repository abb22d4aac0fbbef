// What the salesperson waits for between pressing "Report" on the Contacts page and the
// preview opening, at 10,000 and 100,000 contacts: the tactics of the current contact
// (its 24 questionnaire rows re-read and scored) and the contact report laid out in
// pages. The preview window itself is left out. Ratios are to the sqlite3 tool reading
// every table.
//
// Then the follow-up report of a contact with 200 and with 1,000 activities, in a file of
// 100,000 contacts with three follow-ups each and ten years of calendar days with three
// events each: the activities read and laid out in pages, up to the preview.
#include "BenchDatabase.h"
#include "LayingOutViewer.h"
#include "WidgetBench.h"
#include "advice/PersonalityWindow.h"
#include "data/BatchInsert.h"
#include "data/DatabaseFile.h"
#include "data/DateTimes.h"
#include "data/MainDataModule.h"
#include "reports/ContactReport.h"
#include "reports/FollowUpReport.h"
#include "tools/newdb/SampleData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <map>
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

// The planner's file: 100,000 contacts, 300,000 follow-ups, 3,652 calendar days of three
// events. Made once per run.
QString plannerDatabase() {
    static const QString path = [] {
        const QString folder =
            QDir::tempPath() +
            QStringLiteral("/pellucor-bench-%1/planner/").arg(QCoreApplication::applicationPid());
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("Pellucor.px");
        QFile::remove(file);
        createDatabase(file, benchPassword());
        SampleSize size;
        size.contacts = 100000;
        size.followUpsPerContact = 3;
        size.days = 3652;
        size.eventsPerDay = 3;
        fillSampleData(file, size);
        return file;
    }();
    return path;
}

// Gives the contact at this row of PeopleCompanyDet activities up to the count, dated over
// two years with every tenth undated and some on the same day, and descriptions of a
// length a salesperson writes; returns the contact's PersonID.
qint64 giveActivities(MainDataModule& module, int row, int count) {
    DataSet& people = *module.PeopleCompanyDet;
    people.moveTo(row);
    const qint64 personId = people.integer(QStringLiteral("PersonID"));
    const int existing = module.FollowUp->recordCount();
    BatchInsert insert(module.MainADOConnection, QStringLiteral("PeopleFollowUp"),
                       {"PersonID", "FUDate", "ContactMethod", "SaleStatus", "RoleInSale",
                        "ProductsInterestedIn", "ExpextedOrderValue", "ExpectedOrderDate",
                        "FUDescription"});
    const QDate start(2024, 1, 1);
    for (int i = existing; i < count; ++i) {
        const QDate day = start.addDays((i * 7) % 730);
        const QByteArray description =
            QStringLiteral("Call %1: went through the offer with the buyer, who asked for a "
                           "second quote on the scanners and a visit to the depot before the "
                           "end of the quarter.")
                .arg(i + 1)
                .toUtf8();
        insert.add({BatchValue::ofInteger(personId),
                    i % 10 == 9 ? BatchValue{} : BatchValue::ofReal(toDays(day)),
                    BatchValue::ofText("Telephone"), BatchValue::ofText("Evaluating alternatives"),
                    BatchValue::ofText("Influencer"),
                    BatchValue::ofText("Fleet tracking, route planning"),
                    BatchValue::ofInteger(500 * (i + 1)),
                    BatchValue::ofReal(toDays(day.addDays(60))), BatchValue::ofText(description)});
    }
    insert.commit();
    return personId;
}

// What the follow-up window's "Report..." button does, up to the preview.
ReportDocument prepareFollowUpReport(MainDataModule& module) {
    LayingOutViewer viewer;
    FollowUpReport(module).preview(viewer);
    return std::move(viewer.document);
}

void BM_FollowUpReportPreparation(benchmark::State& state) {
    const int activities = int(state.range(0));
    const QString path = plannerDatabase();
    MainDataModule module;
    openBenchModule(module, path);
    // A contact of its own per size, away from the first rows.
    static std::map<int, qint64> given;
    const int row = activities == 200 ? 10 : 20;
    if (!given.count(activities))
        given[activities] = giveActivities(module, row, activities);
    module.PeopleCompanyDet->moveTo(row);

    QElapsedTimer timer;
    double total = 0;
    long runs = 0;
    qsizetype pages = 0, lines = 0;
    for (auto _ : state) {
        timer.start();
        const ReportDocument document = prepareFollowUpReport(module);
        total += timer.nsecsElapsed() / 1e9;
        ++runs;
        pages = qsizetype(document.pages.size());
        lines = document.lines.size();
        benchmark::DoNotOptimize(document.lines.data());
    }
    const double base =
        bestSqlite3Seconds(path, QStringLiteral("SELECT * FROM PeopleFollowUp WHERE PersonID = %1 "
                                                "ORDER BY FUDate IS NULL, FUDate, ID;")
                                     .arg(given[activities]));
    setRatioCounters(state, total, runs, base);
    state.counters["pages"] = double(pages);
    state.counters["printed_lines"] = double(lines);
}
BENCHMARK(BM_FollowUpReportPreparation)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
} // namespace px::bench

int main(int argc, char** argv) {
    return px::bench::runWidgetBenchmarks(argc, argv);
}
