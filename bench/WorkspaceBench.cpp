// The Contacts page alone, without the rest of the program (bench_program measures the
// whole program). What a salesperson waits for on the Contacts page at 100,000 contacts and 1,000
// accounts: a keystroke in the search box, saving a contact with every data rule, moving
// to the next contact, and showing the Business info sub-page (which re-reads the
// contacts once per account). Each runs through the page itself, so the bound controls
// showing the new row count too. Ratios are to the sqlite3 tool reading every table.
#include "BenchDatabase.h"
#include "WidgetBench.h"
#include "controls/DBEdit.h"
#include "data/MainDataModule.h"
#include "workspace/ContactsPage.h"
#include "workspace/RecordToolBar.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace px::bench {
namespace {

struct OpenWorkspace {
    explicit OpenWorkspace(const QString& path) {
        openBenchModule(module, path);
        page = std::make_unique<ContactsPage>(module);
        page->resize(408, 700);
        page->show();
        QApplication::processEvents();
    }
    MainDataModule module;
    std::unique_ptr<ContactsPage> page;

    void click(RecordToolBar::Button which) { page->toolBar->button(which)->click(); }
};

void report(benchmark::State& state, double totalSeconds, long count, const QString& path) {
    setRatioCounters(state, totalSeconds, count, sqlite3ReadSeconds(path));
}

void BM_ContactsPageOnly_SearchKeystroke(benchmark::State& state) {
    const QString path = benchDatabase(int(state.range(0)));
    OpenWorkspace w(path);
    QElapsedTimer timer;
    double total = 0;
    long keys = 0;
    const QString typed = QStringLiteral("smith");
    for (auto _ : state) {
        w.page->searchEdit->clear();
        for (QChar letter : typed) {
            timer.start();
            w.page->searchEdit->insert(QString(letter));
            total += timer.nsecsElapsed() / 1e9;
            ++keys;
        }
    }
    report(state, total, keys, path);
}

// Times one action per iteration.
template <class Action> void timeEach(benchmark::State& state, int contacts, Action action) {
    const QString path = benchDatabase(contacts);
    OpenWorkspace w(path);
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        action(w);
        total += timer.nsecsElapsed() / 1e9;
    }
    report(state, total, long(state.iterations()), path);
}

void BM_ContactsPageOnly_SaveContact(benchmark::State& state) {
    int n = 0;
    timeEach(state, int(state.range(0)), [&n](OpenWorkspace& w) {
        // A typed change puts the contact into edit; the save runs every rule.
        w.page->nameEdit->insert(QString(QChar(u'a' + n++ % 26)));
        w.click(RecordToolBar::SaveRecord);
    });
}

void BM_ContactsPageOnly_NextContact(benchmark::State& state) {
    timeEach(state, int(state.range(0)),
             [](OpenWorkspace& w) { w.click(RecordToolBar::NextRecord); });
}

void BM_ContactsPageOnly_ShowBusinessInfo(benchmark::State& state) {
    const QString path = benchDatabase(int(state.range(0)));
    OpenWorkspace w(path);
    QElapsedTimer timer;
    double total = 0;
    for (auto _ : state) {
        timer.start();
        w.page->showBusinessInfoPage();
        total += timer.nsecsElapsed() / 1e9;
        state.PauseTiming();
        w.click(RecordToolBar::NextRecord); // the next showing copies into another contact
        state.ResumeTiming();
    }
    report(state, total, long(state.iterations()), path);
}

BENCHMARK(BM_ContactsPageOnly_SearchKeystroke)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);
BENCHMARK(BM_ContactsPageOnly_SaveContact)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_ContactsPageOnly_NextContact)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_ContactsPageOnly_ShowBusinessInfo)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
} // namespace px::bench

int main(int argc, char** argv) {
    return px::bench::runWidgetBenchmarks(argc, argv);
}
