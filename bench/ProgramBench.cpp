// Pellucor as the user runs it, at 10,000, 100,000 and 300,000 contacts (1,000 accounts,
// 30,000 calendar events): its real start-up with every long-lived window created and
// bound, then each command through the menus, buttons, cells and keys a user's clicks
// and keys reach, timed until the work it posted (repaints included) is done, or until
// the window it opens is painted. Every figure is also given as ratio_to_sqlite3: over
// the time the sqlite3 tool takes to read every table and the three suggestion lists of
// the same file, measured in the same run.
//
// Start-up runs in a fresh process each time: this program started with --start-up and
// the database's path starts Pellucor on it, waits for the main window to be painted and
// idle, and prints its peak memory.
//
// Set PELLUCOR_BENCH_FILES to a folder to keep the generated files between runs.
#include "BenchDatabase.h"
#include "ImportFiles.h"
#include "PeakMemory.h"
#include "analysis/ContactFiltersWindow.h"
#include "controls/DBEdit.h"
#include "controls/DBGrid.h"
#include "controls/DBNavigator.h"
#include "data/DatabaseFile.h"
#include "data/MainDataModule.h"
#include "planner/CalendarWindow.h"
#include "planner/FollowUpWindow.h"
#include "platform/doubles/FakeFileDialogs.h"
#include "platform/doubles/FakeMessageBoxes.h"
#include "program/ProgramSession.h"
#include "program/ServerCopy.h"
#include "shell/MainWindow.h"
#include "shell/PellucorApplication.h"
#include "shell/PellucorStartup.h"
#include "tools/newdb/SampleData.h"
#include "workspace/ContactsCsvImport.h"
#include "workspace/ContactsPage.h"
#include "workspace/ContributionPage.h"
#include "workspace/RecordToolBar.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/resource.h>

namespace px::bench {
namespace {

// ---- the files and their base times ------------------------------------------------------

struct BenchFile {
    QString path;
    double sqlite3Seconds = 0;
    double mib = 0;
};

SampleSize programSize(int contacts) {
    SampleSize size;
    size.contacts = contacts;
    size.accounts = 1000;
    size.days = 1000;
    size.eventsPerDay = 30;
    return size;
}

// The generated file of that many contacts, kept in PELLUCOR_BENCH_FILES when it is set.
QString programFile(int contacts) {
    const QString kept = qEnvironmentVariable("PELLUCOR_BENCH_FILES");
    if (kept.isEmpty())
        return benchDatabase(programSize(contacts));
    const QString folder = QDir(kept).filePath(QStringLiteral("program-%1").arg(contacts));
    const QString path = folder + QStringLiteral("/Pellucor.px");
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(folder);
        const QString part = path + QStringLiteral(".making");
        QFile::remove(part);
        createDatabase(part, benchPassword());
        fillSampleData(part, programSize(contacts));
        QFile::rename(part, path);
    }
    return path;
}

const BenchFile& benchFile(int contacts) {
    static std::map<int, BenchFile> files;
    auto it = files.find(contacts);
    if (it == files.end()) {
        BenchFile file;
        file.path = programFile(contacts);
        file.sqlite3Seconds = sqlite3ReadSeconds(file.path);
        file.mib = fileMiB(file.path);
        it = files.emplace(contacts, file).first;
    }
    return it->second;
}

// ---- the running program -----------------------------------------------------------------

ProgramPlatform* platform = nullptr;

// One program at a time, started when a benchmark first needs it on its file; the
// benchmarks are registered size by size, so each size starts once.
std::unique_ptr<ProgramSession>& currentSession() {
    static std::unique_ptr<ProgramSession> current;
    return current;
}

ProgramSession& sessionOn(const QString& path) {
    static QString currentPath;
    std::unique_ptr<ProgramSession>& current = currentSession();
    if (!current || currentPath != path) {
        current.reset();
        // On a server, the program opens the server's copy of the file.
        if (onServer())
            qputenv("PELLUCOR_DATABASE", serverCopyOf(path).toUtf8());
        current = std::make_unique<ProgramSession>(path);
        currentPath = path;
    }
    return *current;
}

ProgramSession& session(int contacts) {
    return sessionOn(benchFile(contacts).path);
}

void finish(benchmark::State& state, double seconds, long runs, int contacts) {
    const double each = seconds / double(runs);
    const double base = benchFile(contacts).sqlite3Seconds;
    state.counters["each_ms"] = each * 1000;
    state.counters["sqlite3_ms"] = base * 1000;
    state.counters["ratio_to_sqlite3"] = each / base;
}

// Runs the loop of the benchmark: step(timing) runs one command and returns its seconds,
// the benchmark's clock running only while the command does.
template <class Step> void timeEach(benchmark::State& state, int contacts, Step step) {
    const Timing timing{[&] { state.ResumeTiming(); }, [&] { state.PauseTiming(); }};
    double total = 0;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        total += step(timing);
        ++runs;
        state.ResumeTiming();
    }
    finish(state, total, runs, contacts);
}

// Runs inside with the workspace open on a contact's personal info, as the main menu's
// "Personal info..." opens it.
void inWorkspace(int contacts, const std::function<void(Workspace&)>& inside) {
    ProgramSession& program = session(contacts);
    whileModal([&] { program.mainWindow().personalInfoAction->trigger(); },
               [&](QWidget*) { inside(*program.program().workspace); });
}

QToolButton* recordButton(Workspace& workspace, RecordToolBar::Button which) {
    return workspace.contactsPage()->toolBar->button(which);
}

void clickCell(QTableView* grid, int row, int column) {
    click(grid->viewport(), grid->visualRect(grid->model()->index(row, column)).center());
}

// ---- the commands ------------------------------------------------------------------------

void searchKeystroke(benchmark::State& state, int contacts) {
    inWorkspace(contacts, [&](Workspace& workspace) {
        QLineEdit* search = workspace.contactsPage()->searchEdit;
        const QString typed = QStringLiteral("smith");
        int at = 0;
        timeEach(state, contacts, [&](const Timing& t) {
            if (at == typed.size()) {
                search->clear();
                at = 0;
            }
            const QChar letter = typed[at++];
            return timeUntilIdle([&] { QTest::keyClick(search, letter.toLatin1()); }, &t);
        });
        search->clear();
    });
}

void firstKeyInField(benchmark::State& state, int contacts) {
    inWorkspace(contacts, [&](Workspace& workspace) {
        QWidget* name = workspace.contactsPage()->nameEdit;
        timeEach(state, contacts, [&](const Timing& t) {
            const double seconds = timeUntilIdle([&] { QTest::keyClick(name, Qt::Key_X); }, &t);
            click(recordButton(workspace, RecordToolBar::DiscardChanges));
            return seconds;
        });
    });
}

void saveContact(benchmark::State& state, int contacts) {
    inWorkspace(contacts, [&](Workspace& workspace) {
        QWidget* name = workspace.contactsPage()->nameEdit;
        bool added = false;
        timeEach(state, contacts, [&](const Timing& t) {
            // A letter added, then taken away: every save is of a real change.
            QTest::keyClick(name, Qt::Key_End);
            QTest::keyClick(name, added ? Qt::Key_Backspace : Qt::Key_X);
            added = !added;
            return timeUntilIdle([&] { click(recordButton(workspace, RecordToolBar::SaveRecord)); },
                                 &t);
        });
        if (added) {
            QTest::keyClick(name, Qt::Key_Backspace);
            click(recordButton(workspace, RecordToolBar::SaveRecord));
        }
    });
}

void newContact(benchmark::State& state, int contacts) {
    inWorkspace(contacts, [&](Workspace& workspace) {
        timeEach(state, contacts, [&](const Timing& t) {
            const double seconds = timeUntilIdle(
                [&] { click(recordButton(workspace, RecordToolBar::NewRecord)); }, &t);
            click(recordButton(workspace, RecordToolBar::DiscardChanges));
            return seconds;
        });
    });
}

// A new contact typed and saved: the one the next delete takes away.
void addContact(Workspace& workspace, int n) {
    click(recordButton(workspace, RecordToolBar::NewRecord));
    QTest::keyClicks(workspace.contactsPage()->nameEdit, QStringLiteral("Bench %1").arg(n));
}

void saveNewContact(benchmark::State& state, int contacts) {
    inWorkspace(contacts, [&](Workspace& workspace) {
        int n = 0;
        timeEach(state, contacts, [&](const Timing& t) {
            addContact(workspace, ++n);
            const double seconds = timeUntilIdle(
                [&] { click(recordButton(workspace, RecordToolBar::SaveRecord)); }, &t);
            // The file is kept for the next run as it was.
            platform->boxes->answers.push_back(true); // "Delete record?"
            click(recordButton(workspace, RecordToolBar::DeleteRecord));
            return seconds;
        });
    });
}

void deleteContact(benchmark::State& state, int contacts) {
    ProgramSession& program = session(contacts);
    inWorkspace(contacts, [&](Workspace& workspace) {
        const int before = program.program().dataModule->PeopleCompanyDet->recordCount();
        int n = 0;
        timeEach(state, contacts, [&](const Timing& t) {
            addContact(workspace, ++n);
            click(recordButton(workspace, RecordToolBar::SaveRecord));
            platform->boxes->answers.push_back(true); // "Delete record?"
            return timeUntilIdle(
                [&] { click(recordButton(workspace, RecordToolBar::DeleteRecord)); }, &t);
        });
        if (program.program().dataModule->PeopleCompanyDet->recordCount() != before)
            state.SkipWithError("the contacts added were not all deleted");
    });
}

void nextContact(benchmark::State& state, int contacts) {
    inWorkspace(contacts, [&](Workspace& workspace) {
        timeEach(state, contacts, [&](const Timing& t) {
            return timeUntilIdle([&] { click(recordButton(workspace, RecordToolBar::NextRecord)); },
                                 &t);
        });
    });
}

void showBusinessInfo(benchmark::State& state, int contacts) {
    ProgramSession& program = session(contacts);
    timeEach(state, contacts, [&](const Timing& t) {
        return whileModal([&] { program.mainWindow().businessInfoAction->trigger(); }, {}, &t);
    });
}

void nextAfterBusinessInfo(benchmark::State& state, int contacts) {
    ProgramSession& program = session(contacts);
    timeEach(state, contacts, [&](const Timing& t) {
        double seconds = 0;
        whileModal([&] { program.mainWindow().businessInfoAction->trigger(); },
                   [&](QWidget*) {
                       Workspace& workspace = *program.program().workspace;
                       seconds = timeUntilIdle(
                           [&] { click(recordButton(workspace, RecordToolBar::NextRecord)); }, &t);
                   });
        return seconds;
    });
}

void openFilters(benchmark::State& state, int contacts) {
    ProgramSession& program = session(contacts);
    timeEach(state, contacts, [&](const Timing& t) {
        return whileModal([&] { program.mainWindow().filtersAction->trigger(); }, {}, &t);
    });
}

void filterReportFirstPage(benchmark::State& state, int contacts) {
    ProgramSession& program = session(contacts);
    whileModal([&] { program.mainWindow().filtersAction->trigger(); },
               [&](QWidget*) {
                   ContactFiltersWindow& filters = *program.program().filtersWindow;
                   click(filters.filterButton); // no criteria: every contact
                   timeEach(state, contacts, [&](const Timing& t) {
                       return whileModal([&] { click(filters.reportButton); }, {}, &t);
                   });
               });
}

void personNameCell(benchmark::State& state, int contacts) {
    inWorkspace(contacts, [&](Workspace& workspace) {
        workspace.pageTabs->setCurrentIndex(Workspace::ContributionPage);
        DBGrid* grid = workspace.contributionPage()->buyingCentreGrid;
        if (grid->model()->rowCount() == 0) {
            state.SkipWithError("the first subproject has no buying centre");
            return;
        }
        const int personName = 0, weight = grid->model()->columnCount() - 1;
        timeEach(state, contacts, [&](const Timing& t) {
            clickCell(grid, 0, weight);
            QApplication::processEvents();
            return timeUntilIdle([&] { clickCell(grid, 0, personName); }, &t);
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        workspace.pageTabs->setCurrentIndex(Workspace::PeoplePage);
    });
}

void openCalendar(benchmark::State& state, int contacts) {
    ProgramSession& program = session(contacts);
    timeEach(state, contacts, [&](const Timing& t) {
        return whileModal([&] { program.mainWindow().calendarAction->trigger(); }, {}, &t);
    });
}

void clickCalendarDay(benchmark::State& state, int contacts) {
    ProgramSession& program = session(contacts);
    whileModal([&] { program.mainWindow().calendarAction->trigger(); },
               [&](QWidget*) {
                   auto* days =
                       program.program().calendarWindow->calendar->findChild<QTableView*>();
                   int n = 0;
                   timeEach(state, contacts, [&](const Timing& t) {
                       // Two days of the month shown, in turn (row 0 holds the day names).
                       ++n;
                       return timeUntilIdle([&] { clickCell(days, 2 + n % 2, 2 + n % 2); }, &t);
                   });
               });
}

void openFollowUp(benchmark::State& state, int contacts) {
    ProgramSession& program = session(contacts);
    timeEach(state, contacts, [&](const Timing& t) {
        return whileModal([&] { program.mainWindow().followUpAction->trigger(); }, {}, &t);
    });
}

void saveFollowUp(benchmark::State& state, int contacts) {
    ProgramSession& program = session(contacts);
    whileModal([&] { program.mainWindow().followUpAction->trigger(); },
               [&](QWidget*) {
                   FollowUpWindow& followUp = *program.program().followUpWindow;
                   DBGrid* grid = followUp.followUpsGrid;
                   const int description = 7;
                   int n = 0;
                   timeEach(state, contacts, [&](const Timing& t) {
                       clickCell(grid, 0, description);
                       QWidget* editor = QApplication::focusWidget();
                       QTest::keyClick(editor, Qt::Key_End);
                       QTest::keyClicks(editor, QString::number(++n % 10));
                       return timeUntilIdle(
                           [&] { click(followUp.navigator->button(DBNavigator::Post)); }, &t);
                   });
               });
}

// ---- importing contacts from a CSV file --------------------------------------------------

// The main menu's "Contacts from a CSV file..." into the one company of a new, empty
// database, the program started on it: the file chosen in the dialog, read, checked,
// stored, and the program's lists and windows brought up to date. The base is the
// sqlite3 tool's .import of the same file into a new table.
// The machine's load changes from one second to the next, so each import of the program
// is paired with one of sqlite3 just before it, and the medians of the runs are compared.
// The first run of the process is reported apart: it is the one a user who imports once
// waits for.
void importContactsCsv(benchmark::State& state, int lines) {
    constexpr int kRuns = 7;
    const QString csv = writeFile(QStringLiteral("contacts.csv"), contactsCsvFile(lines));
    // On a server the base is psql copying the file into a table of the contacts table's
    // shape; its copy into a table of bare texts is shown beside it.
    std::vector<double> ours, theirs, oursCpu, theirsCpu, bare;
    double firstRun = 0;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            state.PauseTiming();
            static int made = 0;
            const QString folder = scratchFolder() + QStringLiteral("empty%1/").arg(++made);
            QDir().mkpath(folder);
            createDatabase(folder + QStringLiteral("Pellucor.px"), benchPassword());
            // The program of the run before ends first: the copy of its import into its
            // file, which goes on after the command, must not run beside sqlite3.
            ProgramSession& program = sessionOn(folder + QStringLiteral("Pellucor.px"));
            Seconds base;
            if (onServer()) {
                const QString database = serverCopyOf(folder + QStringLiteral("Pellucor.px"));
                bare.push_back(psqlCopyOnce(csv, database).wall);
                base = psqlCopyIntoContactsOnce(csv, database, contactsCsvFields());
            } else {
                base = sqlite3ImportOnce(csv, scratchFolder());
            }
            platform->dialogs->openResults.push_back(csv);
            platform->boxes->shown.clear();
            state.ResumeTiming();
            const Stopwatch watch;
            timeUntilIdle([&] { program.mainWindow().importContactsCsvAction->trigger(); });
            const Seconds took = watch.elapsed();
            if (ours.empty())
                firstRun = took.wall;
            ours.push_back(took.wall);
            oursCpu.push_back(took.cpu);
            theirs.push_back(base.wall);
            theirsCpu.push_back(base.cpu);
            const QString added = QStringLiteral("%1 record(s) added.").arg(lines);
            if (platform->boxes->shown.empty() ||
                !platform->boxes->shown.back().text.startsWith(added))
                state.SkipWithError("the import did not add every contact");
        }
    }
    currentSession().reset();
    const std::string base = onServer() ? "psql_copy" : "sqlite3_import";
    state.counters["first_run_ms"] = firstRun * 1000;
    state.counters["each_ms"] = median(ours) * 1000;
    state.counters[base + "_ms"] = median(theirs) * 1000;
    state.counters["ratio_to_" + base] = median(ours) / median(theirs);
    state.counters["cpu_ratio_to_" + base] = median(oursCpu) / median(theirsCpu);
    if (onServer()) {
        state.counters["psql_copy_bare_ms"] = median(bare) * 1000;
        state.counters["ratio_to_psql_copy_bare"] = median(ours) / median(bare);
    }
}

// ---- start-up in a fresh process ---------------------------------------------------------

struct StartUpRun {
    double wallSeconds = 0, cpuSeconds = 0, peakMiB = 0;
};

StartUpRun startUpOnce(const QString& path) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-up"), path});
    child.waitForFinished(-1);
    StartUpRun run;
    run.wallSeconds = timer.nsecsElapsed() / 1e9;
    run.cpuSeconds = cpuSeconds(RUSAGE_CHILDREN) - cpuBefore;
    if (child.exitCode() != 0)
        throw std::runtime_error("Pellucor did not start in the child process");
    run.peakMiB = child.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    return run;
}

// A start-up takes a second or more, in which this machine's speed may change: each one
// is paired with a sqlite3 read of the file just before it, and the medians compared.
void startUp(benchmark::State& state, int contacts) {
    const BenchFile& file = benchFile(contacts);
    std::vector<double> ours, theirs, cpu, onFile;
    const QByteArray server = onServer() ? serverCopyOf(file.path).toUtf8() : QByteArray();
    for (auto _ : state) {
        state.PauseTiming();
        theirs.push_back(sqlite3ReadOnce(file.path));
        if (onServer()) {
            // Paired with a start on the file itself: the server's goal is relative to it.
            qunsetenv("PELLUCOR_DATABASE");
            onFile.push_back(startUpOnce(file.path).wallSeconds);
            qputenv("PELLUCOR_DATABASE", server);
        }
        state.ResumeTiming();
        const StartUpRun run = startUpOnce(file.path);
        ours.push_back(run.wallSeconds);
        cpu.push_back(run.cpuSeconds);
    }
    state.counters["each_ms"] = median(ours) * 1000;
    state.counters["sqlite3_ms"] = median(theirs) * 1000;
    state.counters["ratio_to_sqlite3"] = median(ours) / median(theirs);
    state.counters["cpu_ms"] = median(cpu) * 1000;
    if (onServer()) {
        state.counters["file_start_ms"] = median(onFile) * 1000;
        state.counters["ratio_to_file"] = median(ours) / median(onFile);
    }
}

void startUpPeakMemoryRatio(benchmark::State& state, int contacts) {
    const BenchFile& file = benchFile(contacts);
    double peak = 0;
    for (auto _ : state) {
        const StartUpRun run = startUpOnce(file.path);
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["peak_MiB"] = peak;
    state.counters["file_MiB"] = file.mib;
    state.counters["peak_to_file"] = peak / file.mib;
    // The goal: no more than 1.2 times the file and 60 MiB.
    state.counters["limit_MiB"] = 1.2 * file.mib + 60;
}

// The child's side: Pellucor starts on the file, shows its main window maximised and
// ends when that window is painted and nothing else is waiting. Taking the windows down
// is not start-up: the process ends there without it.
int runStartUpChild(const QString& path) {
    ProgramPlatform services;
    ProgramSession program(path);
    printPeakResidentKiB();
    std::fflush(stdout);
    std::_Exit(0);
}

// ---- registration --------------------------------------------------------------------------

using Command = void (*)(benchmark::State&, int);

struct Registered {
    const char* name;
    Command command;
};

const Registered kCommands[] = {
    {"SearchKeystroke", searchKeystroke},
    {"FirstKeyInField", firstKeyInField},
    {"SaveContact", saveContact},
    {"NewContact", newContact},
    {"SaveNewContact", saveNewContact},
    {"DeleteContact", deleteContact},
    {"NextContact", nextContact},
    {"ShowBusinessInfo", showBusinessInfo},
    {"NextAfterBusinessInfo", nextAfterBusinessInfo},
    {"OpenFilters", openFilters},
    {"FilterReportFirstPage", filterReportFirstPage},
    {"PersonNameCell", personNameCell},
    {"OpenCalendar", openCalendar},
    {"ClickCalendarDay", clickCalendarDay},
    {"OpenFollowUp", openFollowUp},
    {"SaveFollowUp", saveFollowUp},
    {"StartUp", startUp},
    {"StartUpPeakMemoryRatio", startUpPeakMemoryRatio},
};

void registerAll() {
    for (const int contacts : {10000, 100000, 300000})
        for (const Registered& c : kCommands)
            benchmark::RegisterBenchmark(
                (std::string("BM_Program_") + c.name + "/" + std::to_string(contacts)).c_str(),
                [c, contacts](benchmark::State& state) {
                    try {
                        c.command(state, contacts);
                    } catch (const std::exception& e) {
                        state.SkipWithError(e.what());
                    }
                })
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Program_ImportContactsCsv/100000",
                                 [](benchmark::State& state) {
                                     try {
                                         importContactsCsv(state, 100000);
                                     } catch (const std::exception& e) {
                                         state.SkipWithError(e.what());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond);
}

} // namespace
} // namespace px::bench

namespace {
// The offscreen platform says at every window shown that it cannot pass size hints on.
QtMessageHandler standardMessages = nullptr;

void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("propagateSizeHints")))
        return;
    if (standardMessages)
        standardMessages(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    standardMessages = qInstallMessageHandler(quietMessages);
    px::PellucorApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--start-up")
        return px::bench::runStartUpChild(QString::fromLocal8Bit(argv[2]));
    px::bench::ProgramPlatform services;
    px::bench::platform = &services;
    px::bench::registerAll();
    const int result = px::bench::runBenchmarks(argc, argv);
    // The program's windows go before the application object does.
    px::bench::currentSession().reset();
    return result;
}
