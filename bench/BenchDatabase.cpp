/*
 * Generates sample databases on demand, opens the data module on them, and times the sqlite3
 * command-line tool on the same files as the baseline for every ratio. benchDatabase names a
 * folder after every figure of a SampleSize and caches the result in a static map, so each
 * distinct size is created and filled only once per process. Every file lies under one temporary
 * folder named after the process id, which runBenchmarks deletes once all benchmarks have run, so
 * a returned path is only usable before then.
 */
#include "BenchDatabase.h"

#include "data/ConnectionString.h"
#include "data/DatabaseFile.h"
#include "data/MainDataModule.h"
#include "data/Schema.h"
#include "platform/QtSettings.h"
#include "tools/newdb/SampleData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace px::bench {

QString benchPassword() {
    return QString::fromUtf8(kDefaultDatabasePassword);
}

// The connection string is built from the file's folder with a trailing slash, not from the file
// path itself; the connection is opened before the data sets are.
void openBenchModule(MainDataModule& module, const QString& path) {
    module.MainADOConnection.setConnectionString(
        buildConnectionString(QFileInfo(path).absolutePath() + QLatin1Char('/'), benchPassword()));
    module.MainADOConnection.open();
    module.OpenDataSets(true);
}

QString benchDatabase(int contacts) {
    SampleSize size;
    size.contacts = contacts;
    return benchDatabase(size);
}

QString benchDatabase(const SampleSize& size) {
    // One file per distinct size: a folder named after every figure of it.
    const QString name = QStringLiteral("%1-%2-%3-%4-%5-%6")
                             .arg(size.contacts)
                             .arg(size.accounts)
                             .arg(size.days)
                             .arg(size.eventsPerDay)
                             .arg(size.followUpsPerContact)
                             .arg(size.seed);
    const QString opportunities = QStringLiteral("-o%1-%2-%3-%4-%5")
                                      .arg(size.companies)
                                      .arg(size.projectsPerCompany)
                                      .arg(size.subprojectsPerProject)
                                      .arg(size.historyPerSubproject)
                                      .arg(size.rolesPerSubproject);
    // Two sizes that differ only in questionnaires get distinct keys through the "-noanswers"
    // suffix, and so distinct files.
    const QString key =
        name + opportunities + (size.questionnaires ? QString() : QStringLiteral("-noanswers"));
    // A later call with the same key returns the cached path without touching the file again.
    static std::map<QString, QString> made;
    auto it = made.find(key);
    if (it != made.end())
        return it->second;
    // The process id keeps concurrent runs in separate folders and is the folder runBenchmarks
    // later removes.
    const QString folder =
        QDir::tempPath() +
        QStringLiteral("/pellucor-bench-%1/%2/").arg(QCoreApplication::applicationPid()).arg(key);
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("Pellucor.px");
    // Any file already at this path is removed, so creation and filling start from nothing.
    QFile::remove(path);
    createDatabase(path, benchPassword());
    fillSampleData(path, size);
    made[key] = path;
    return path;
}

double fileMiB(const QString& path) {
    return QFileInfo(path).size() / (1024.0 * 1024.0);
}

double sqlite3Seconds(const QString& path, const QString& sql) {
    // The measured time covers the whole tool process, its start-up included, with its output sent
    // to the null device.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty())
        throw std::runtime_error("the sqlite3 command-line tool is not installed");
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    p.start(tool, {path, sql});
    p.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e9;
}

namespace {
// Every table, and the three suggestion lists the module reads at start-up too.
QString fullReadSql() {
    QString sql;
    for (const TableDef& t : schemaTables())
        sql += QStringLiteral("SELECT * FROM %1;").arg(t.name);
    sql += QStringLiteral("SELECT DISTINCT Profession FROM People ORDER BY Profession;"
                          "SELECT DISTINCT Company FROM People ORDER BY Company;"
                          "SELECT DISTINCT OfferedSolution FROM People ORDER BY OfferedSolution;");
    return sql;
}
} // namespace

double sqlite3ReadSeconds(const QString& path) {
    return bestSqlite3Seconds(path, fullReadSql());
}

double sqlite3ReadOnce(const QString& path) {
    return sqlite3Seconds(path, fullReadSql());
}

double bestSqlite3Seconds(const QString& path, const QString& sql) {
    // 1e9 is larger than any run, so the first run always replaces it; runs of 0.12, 0.09 and 0.10
    // s give 0.09.
    double best = 1e9;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, sqlite3Seconds(path, sql));
    return best;
}

void setRatioCounters(benchmark::State& state, double totalSeconds, long runs, double baseSeconds) {
    // For example, 2.0 s over 20 runs gives 0.1 s each, so each_ms is 100; with a base of 0.05 s
    // the ratio is 2.
    const double each = totalSeconds / double(runs);
    state.counters["each_ms"] = each * 1000;
    state.counters["sqlite3_ms"] = baseSeconds * 1000;
    state.counters["ratio_to_sqlite3"] = each / baseSeconds;
}

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The databases are removed only after benchmark::Shutdown, and 0 is returned whatever the
    // benchmarks reported.
    QDir(QDir::tempPath() +
         QStringLiteral("/pellucor-bench-%1").arg(QCoreApplication::applicationPid()))
        .removeRecursively();
    return 0;
}

} // namespace px::bench
