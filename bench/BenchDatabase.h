#pragma once

#include <QString>
#include <benchmark/benchmark.h>

namespace px {
class MainDataModule;
struct SampleSize;
} // namespace px

namespace px::bench {

// A generated Pellucor.px with the given number of contacts (and proportionate
// accounts, events, follow-ups), made once per run in a temporary folder.
QString benchDatabase(int contacts);
// The same with every size of the sample data chosen.
QString benchDatabase(const SampleSize& size);
QString benchPassword();
// Connects the module to the generated file and opens its data sets, as start-up does.
void openBenchModule(MainDataModule& module, const QString& path);
double fileMiB(const QString& path);

// Wall-clock seconds the sqlite3 command-line tool takes to read every row of the tables
// the data module opens, output to /dev/null. The base of every ratio printed.
double sqlite3ReadSeconds(const QString& path);
// One run of that read.
double sqlite3ReadOnce(const QString& path);
// The same for one SQL text.
double sqlite3Seconds(const QString& path, const QString& sql);
// The best of three runs of it, so that a cold cache does not flatter a ratio.
double bestSqlite3Seconds(const QString& path, const QString& sql);

// The counters every timed benchmark prints: the mean time of one run, the sqlite3 base
// time and their ratio.
void setRatioCounters(benchmark::State& state, double totalSeconds, long runs, double baseSeconds);

// Runs the benchmarks named on the command line, then removes the databases made.
int runBenchmarks(int argc, char** argv);

} // namespace px::bench
