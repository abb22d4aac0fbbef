// The calendar window alone, without the rest of the program (bench_program measures the
// whole program). What a salesperson waits for in the calendar of a file with 100,000 contacts and
// ten years of days with three events each: opening the window (today selected twice, as the show
// and the activation each select it), clicking another day, known or new, and saving an event with
// its alert time. Each runs through the window itself, so the grid and the day field showing the
// new day too. Ratios are to the sqlite3 tool reading every table.
#include "BenchDatabase.h"
#include "WidgetBench.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "data/DataSetModel.h"
#include "data/MainDataModule.h"
#include "planner/CalendarWindow.h"
#include "tools/newdb/SampleData.h"

#include <QCalendarWidget>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace px::bench {
namespace {

// The sample days run from 1 January 2026 for ten years.
const QDate kFirstDay(2026, 1, 1);
constexpr int kDays = 3653;

QString calendarDatabase() {
    SampleSize size;
    size.contacts = 100000;
    size.days = kDays;
    size.eventsPerDay = 3;
    return benchDatabase(size);
}

struct OpenCalendar {
    explicit OpenCalendar(const QString& path) {
        openBenchModule(module, path);
        // The main window the calendar is opened from: the opening is an activation too.
        mainWindow.resize(400, 300);
        mainWindow.show();
        mainWindow.activateWindow();
        QApplication::processEvents();
        form = std::make_unique<CalendarWindow>(module);
    }
    MainDataModule module;
    QWidget mainWindow;
    std::unique_ptr<CalendarWindow> form;

    void open() {
        form->show();
        form->activateWindow();
        QApplication::processEvents();
    }
    void close() {
        form->hide();
        mainWindow.activateWindow();
        QApplication::processEvents();
    }
    // As a click on a date cell does.
    void click(const QDate& date) {
        form->calendar->setSelectedDate(date);
        emit form->calendar->clicked(date);
        QApplication::processEvents();
    }
};

void report(benchmark::State& state, double totalSeconds, const QString& path) {
    setRatioCounters(state, totalSeconds, long(state.iterations()), sqlite3ReadSeconds(path));
}

void BM_CalendarWindowOnly_OpenCalendar(benchmark::State& state) {
    const QString path = calendarDatabase();
    OpenCalendar c(path);
    QElapsedTimer timer;
    double total = 0;
    int selections = 0;
    QObject::connect(c.module.DaysTable.get(), &DataSet::stateChanged, c.form.get(),
                     [&selections](DataSetState s) { selections += s == DataSetState::Insert; });
    for (auto _ : state) {
        timer.start();
        c.open();
        total += timer.nsecsElapsed() / 1e9;
        c.close();
    }
    state.counters["selections_per_open"] = double(selections) / double(state.iterations());
    report(state, total, path);
}

// Known days (range 0) are found after the database refuses them; new days (range 1)
// get their row.
void BM_CalendarWindowOnly_ClickAnotherDay(benchmark::State& state) {
    const QString path = calendarDatabase();
    OpenCalendar c(path);
    c.open();
    const bool known = state.range(0) == 0;
    QElapsedTimer timer;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const QDate day =
            known ? kFirstDay.addDays((n * 997) % kDays) : kFirstDay.addDays(kDays + 30 + n);
        ++n;
        timer.start();
        c.click(day);
        total += timer.nsecsElapsed() / 1e9;
    }
    state.counters["events_shown"] = double(c.form->eventsGrid->dataModel()->rowCount());
    state.counters["days"] = double(c.module.DaysTable->recordCount());
    report(state, total, path);
}

void BM_CalendarWindowOnly_SaveEvent(benchmark::State& state) {
    const QString path = calendarDatabase();
    OpenCalendar c(path);
    c.open();
    c.click(kFirstDay.addDays(400));
    DataSet& events = *c.module.DayEvents;
    QElapsedTimer timer;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        // A typed change of the subject, then the navigator's save with the alert rule.
        events.edit();
        events.setValue(QStringLiteral("Action"), QStringLiteral("Call %1").arg(n++));
        events.setValue(QStringLiteral("ReminderBefore"), n % 2 ? 15 : 30);
        timer.start();
        c.form->eventsNavigator->click(DBNavigator::Post);
        total += timer.nsecsElapsed() / 1e9;
    }
    report(state, total, path);
}

BENCHMARK(BM_CalendarWindowOnly_OpenCalendar)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CalendarWindowOnly_ClickAnotherDay)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_CalendarWindowOnly_SaveEvent)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace px::bench

int main(int argc, char** argv) {
    return px::bench::runWidgetBenchmarks(argc, argv);
}
