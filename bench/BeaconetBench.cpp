// What Beaconet costs on a file with 100,000 contacts (half of them with a birthday
// reminder set) and 30,000 calendar events: building the day's reminders, an alert check
// when the minute changes, reading the file again after another program changed it, a
// tick where nothing changed, and its peak memory against an empty file.
#include "BenchDatabase.h"
#include "alerts/AlertCheck.h"
#include "alerts/Beaconet.h"
#include "alerts/BeaconetData.h"
#include "data/ConnectionString.h"
#include "platform/QtSettings.h"
#include "platform/doubles/FakePlatform.h"
#include "program/ServerCopy.h"
#include "reminders/Reminders.h"
#include "tools/newdb/SampleData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace px::bench {
namespace {

QString beaconetDatabase() {
    SampleSize size;
    size.contacts = 100000;
    size.days = 10000;
    size.eventsPerDay = 3;
    return benchDatabase(size);
}

QString connectionStringFor(const QString& path) {
    return buildConnectionString(QFileInfo(path).absolutePath() + QLatin1Char('/'),
                                 QString::fromUtf8(kDefaultDatabasePassword));
}

// The sample calendar starts on 1 January 2026; a day in its first year.
const QDateTime kNoon(QDate(2026, 5, 20), QTime(12, 0));

class NoWindows : public BeaconetWindows {
public:
    void hideMainWindow() override {}
    void showReminders(const std::vector<Reminder>&) override {}
    void closeReminders() override {}
    void showAlerts(const std::vector<Alert>&) override {}
    void closeAlerts() override {}
    void showFailure(const QString&) override {}
};

void BM_BeaconetRemindersBuild(benchmark::State& state) {
    BeaconetData data;
    data.open(connectionStringFor(beaconetDatabase()));
    size_t count = 0;
    for (auto _ : state)
        count = buildReminders(*data.PeopleCompanyDet, kNoon.date()).size();
    state.counters["reminders"] = double(count);
    state.counters["contacts_read"] = data.PeopleCompanyDet->recordCount();
}

// The check of a new minute, as every minute's tick does.
void BM_BeaconetAlertCheck(benchmark::State& state) {
    BeaconetData data;
    data.open(connectionStringFor(beaconetDatabase()));
    AlertCheck check;
    qint64 minute = wallClockMinute(kNoon);
    check.start(readAlertEvents(*data.MAlerts), minute);
    size_t alerts = 0;
    for (auto _ : state)
        alerts += check.check(++minute).size();
    state.counters["events"] = data.MAlerts->recordCount();
    state.counters["alerts_per_check"] = double(alerts) / double(state.iterations());
}

// After another program wrote: both tables read again, the events handed to the check.
void BM_BeaconetReadAgainAfterAChange(benchmark::State& state) {
    const QString path = beaconetDatabase();
    BeaconetData data;
    data.open(connectionStringFor(path));
    AlertCheck check;
    const qint64 minute = wallClockMinute(kNoon);
    check.start(readAlertEvents(*data.MAlerts), minute);
    sqlite3* other = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &other);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(other, "UPDATE Companies SET Name = Name WHERE CompanyID = 1", nullptr,
                     nullptr, nullptr);
        state.ResumeTiming();
        data.refresh();
        check.update(readAlertEvents(*data.MAlerts), minute);
        benchmark::DoNotOptimize(buildReminders(*data.PeopleCompanyDet, kNoon.date()));
    }
    sqlite3_close(other);
}

// Ticks in a minute already checked, on a day already built, with nothing changed: no
// scan, only the questions whether anything changed.
void timeIdleTicks(benchmark::State& state, BeaconetData& data) {
    NoWindows windows;
    Beaconet beaconet(data, windows);
    beaconet.start();
    beaconet.alertsTick(); // builds the day's reminders and checks the minute
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        beaconet.alertsTick();
        total += double(timer.nsecsElapsed());
    }
    const double eachUs = total / 1000.0 / double(state.iterations());
    state.counters["each_us"] = eachUs;
    // A minute before the first reminder and alert: 60 reminder ticks, 40 alert ticks;
    // the 300 hide ticks of a minute do nothing but hide a hidden window.
    state.counters["cpu_percent_of_a_minute"] = 100.0 * (100 * eachUs) / 60e6;
}

void BM_BeaconetIdleTick(benchmark::State& state) {
    ScopedFakePlatform fakes;
    fakes.clockFake->current = kNoon;
    BeaconetData data;
    data.open(connectionStringFor(beaconetDatabase()));
    timeIdleTicks(state, data);
}

// The same with Beaconet on a local server holding a copy of the file: it reads the
// server's notices from its socket and sends no query.
void BM_BeaconetIdleTickOnServer(benchmark::State& state) {
    ScopedFakePlatform fakes;
    fakes.clockFake->current = kNoon;
    BeaconetData data;
    data.openServer(serverCopyOf(beaconetDatabase()));
    timeIdleTicks(state, data);
}

// In a process of its own that only starts Beaconet, so that nothing else counts.
void BM_BeaconetPeakMemory(benchmark::State& state) {
    const QString big = beaconetDatabase();
    const QString empty = benchDatabase(0);
    const QString probe =
        QCoreApplication::applicationDirPath() + QStringLiteral("/px_beaconet_probe");
    const auto peakMiB = [&](const QString& path) {
        QProcess p;
        p.start(probe, {path});
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            state.SkipWithError(p.readAllStandardError().constData());
        return p.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    };
    double bigMiB = 0, emptyMiB = 0;
    for (auto _ : state) {
        bigMiB = peakMiB(big);
        emptyMiB = peakMiB(empty);
    }
    state.counters["peak_MiB"] = bigMiB;
    state.counters["empty_peak_MiB"] = emptyMiB;
    state.counters["file_MiB"] = fileMiB(big);
    state.counters["growth_to_file"] = (bigMiB - emptyMiB) / fileMiB(big);
}

BENCHMARK(BM_BeaconetRemindersBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeaconetAlertCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeaconetReadAgainAfterAChange)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BeaconetIdleTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeaconetIdleTickOnServer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeaconetPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace px::bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    px::ScopedFakePlatform fakes;
    return px::bench::runBenchmarks(argc, argv);
}
