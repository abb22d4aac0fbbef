// What importing costs a salesperson: 100,000 contacts from a CSV file into an empty
// company, then the same file again (every line a duplicate), against the sqlite3 tool
// importing the same file into a new table; and 10,000 contacts from a vCard address
// book against the same contacts from a CSV file. Every import runs the whole command
// core on an open data module, from the file's bytes to the refreshed lists. And the peak
// memory of importing 50 MB of line feeds or of commas, against the file's size.
#include "BenchDatabase.h"
#include "ImportFiles.h"
#include "data/DatabaseFile.h"
#include "data/MainDataModule.h"
#include "workspace/ContactsCsvImport.h"
#include "workspace/CsvHeaders.h"
#include "workspace/VCardImport.h"
#include "workspace/import/VCardReading.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <stdexcept>
#include <sys/resource.h>

namespace px::bench {
namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the benchmark's file");
    return file.readAll();
}

// A new, empty Pellucor.px (one company, no contacts) in a folder of its own.
QString emptyDatabase() {
    static int made = 0;
    const QString folder = scratchFolder() + QStringLiteral("db%1/").arg(++made);
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("Pellucor.px");
    createDatabase(path, benchPassword());
    return path;
}

struct ImportTimes {
    Seconds first, again;
};

// Imports the file's contacts twice into the first company of a new database.
template <class Import>
ImportTimes importTwice(const QString& filePath, int contacts, Import import) {
    MainDataModule module;
    openBenchModule(module, emptyDatabase());
    ImportTimes times;
    Stopwatch first;
    ImportMessages messages = import(module, readFile(filePath));
    times.first = first.elapsed();
    if (messages.empty() ||
        messages.front().text != QStringLiteral("%1 record(s) added.").arg(contacts))
        throw std::runtime_error("the first import did not add every contact");
    Stopwatch again;
    messages = import(module, readFile(filePath));
    times.again = again.elapsed();
    if (messages.empty() || messages.front().text != QLatin1String("0 record(s) added."))
        throw std::runtime_error("the second import added contacts");
    return times;
}

auto csvImport() {
    return [](MainDataModule& module, const QByteArray& bytes) {
        return importContactsCsv(module, bytes, LegacyCodePage::windows1252());
    };
}

void BM_ImportContactsCsv(benchmark::State& state) {
    const int contacts = int(state.range(0));
    const QString csv = writeFile(QStringLiteral("contacts.csv"), contactsCsvFile(contacts));
    const Seconds base = sqlite3ImportSeconds(csv, scratchFolder());
    ImportTimes total;
    for (auto _ : state) {
        const ImportTimes t = importTwice(csv, contacts, csvImport());
        total.first += t.first;
        total.again += t.again;
    }
    const double runs = double(state.iterations());
    state.counters["into_empty_ms"] = total.first.wall / runs * 1000;
    state.counters["all_duplicates_ms"] = total.again.wall / runs * 1000;
    state.counters["sqlite3_import_ms"] = base.wall * 1000;
    state.counters["ratio_into_empty"] = total.first.wall / runs / base.wall;
    state.counters["ratio_all_duplicates"] = total.again.wall / runs / base.wall;
    state.counters["cpu_ratio_into_empty"] = total.first.cpu / runs / base.cpu;
    state.counters["cpu_ratio_all_duplicates"] = total.again.cpu / runs / base.cpu;
}

void BM_ImportContactsVCard(benchmark::State& state) {
    const int contacts = int(state.range(0));
    const QString csv = writeFile(QStringLiteral("book.csv"), contactsCsvFile(contacts));
    const QString vcf = writeFile(QStringLiteral("book.vcf"), contactsVCardFile(contacts));
    Seconds csvSeconds, vcardSeconds;
    for (auto _ : state) {
        csvSeconds += importTwice(csv, contacts, csvImport()).first;
        vcardSeconds +=
            importTwice(vcf, contacts, [](MainDataModule& module, const QByteArray& bytes) {
                return importVCardContacts(module, bytes, QStringLiteral("book.vcf"),
                                           LegacyCodePage::windows1252());
            }).first;
    }
    const double runs = double(state.iterations());
    state.counters["vcard_ms"] = vcardSeconds.wall / runs * 1000;
    state.counters["csv_ms"] = csvSeconds.wall / runs * 1000;
    state.counters["ratio_to_csv"] = vcardSeconds.wall / csvSeconds.wall;
    state.counters["cpu_ratio_to_csv"] = vcardSeconds.cpu / csvSeconds.cpu;
}

// Reading the address book alone, without the database.
void BM_ReadVCardBook(benchmark::State& state) {
    const QByteArray book = contactsVCardFile(int(state.range(0)));
    for (auto _ : state) {
        const VCardBook read = readVCardBook(book, LegacyCodePage::windows1252());
        if (int(read.cards.size()) != state.range(0))
            throw std::runtime_error("cards were lost");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The peak memory of one import of a 50 MB file that adds nothing, in a process of its
// own, beyond what opening the database costs: no line of a file may cost an object of
// its own, so that this stays a small multiple of the file whatever the file holds.
void BM_ImportPeakMemory(benchmark::State& state) {
    const bool accounts = state.range(0) == 1;
    const bool commas = state.range(1) == 1;
    const QByteArray header = accounts ? kAccountsCsvHeader : kContactsCsvHeader;
    const QByteArray file = header + "\r\n" + QByteArray(50 * 1024 * 1024, commas ? ',' : '\n');
    const QString path = writeFile(QStringLiteral("hostile.csv"), file);
    const QString database = emptyDatabase();
    const QString probe =
        QCoreApplication::applicationDirPath() + QStringLiteral("/px_import_probe");
    const auto peakMiB = [&](const QStringList& arguments) {
        QProcess p;
        p.start(probe, arguments);
        p.waitForFinished(-1);
        if (p.exitCode() != 0)
            throw std::runtime_error(p.readAllStandardError().toStdString());
        return p.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    };
    const QString kind = accounts ? QStringLiteral("accounts") : QStringLiteral("contacts");
    double importMiB = 0, baseMiB = 0, seconds = 0;
    for (auto _ : state) {
        const Stopwatch watch;
        importMiB = peakMiB({kind, database, path});
        seconds = watch.elapsed().wall;
        baseMiB = peakMiB({kind, database});
    }
    const double fileMiB = double(file.size()) / (1024.0 * 1024.0);
    const double ratio = (importMiB - baseMiB) / fileMiB;
    state.counters["peak_MiB"] = importMiB;
    state.counters["base_MiB"] = baseMiB;
    state.counters["file_MiB"] = fileMiB;
    state.counters["import_to_file"] = ratio;
    state.counters["import_s"] = seconds;
    if (ratio > 4)
        state.SkipWithError("the import took more than 4 times the file's size in memory");
}

BENCHMARK(BM_ImportContactsCsv)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportContactsVCard)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadVCardBook)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ImportPeakMemory)
    ->ArgNames({"accounts", "commas"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace px::bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return px::bench::runBenchmarks(argc, argv);
}
