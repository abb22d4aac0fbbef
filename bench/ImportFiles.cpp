/*
 * Builds the files the import benchmarks read and the base time the CSV import is measured
 * against. Files go into a scratch folder of this process under the temp directory. person(i)
 * derives one contact from its index, so contactsCsvFile and contactsVCardFile hold the same
 * contacts in two formats. cpuSeconds feeds Stopwatch, and sqlite3ImportSeconds keeps the best of
 * three timed runs of the sqlite3 tool.
 */
#include "ImportFiles.h"

#include "workspace/CsvHeaders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <stdexcept>

namespace px::bench {

// The process id in the name keeps two runs at once from sharing files; mkpath runs on every call,
// so a folder removed meanwhile is made again.
QString scratchFolder() {
    const QString folder =
        QDir::tempPath() +
        QStringLiteral("/pellucor-bench-%1/import/").arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    return folder;
}

QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = scratchFolder() + name;
    QFile file(path);
    // Failing to open and writing fewer bytes than given both throw, so a benchmark never reads a
    // truncated file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the benchmark's file");
    return path;
}

namespace {

// Contact i, as both files write it.
struct Person {
    QByteArray title, given, family, profession, job, street, city, zip, email, mobile, phone;
};

// Example, i = 23: "Ms." (odd), "Dmitri" (23 % 10 = 3), "Smith23" ((23 / 10) % 10 = 2), "Porto"
// (23 % 5 = 3), zip "LS33" (23 % 90 + 10), mobile "+44 7700 100023". The number in the family
// name, street, email and phones makes each contact differ from every other.
Person person(int i) {
    static const char* const given[] = {"Ann",   "Bo",    "Chloé", "Dmitri", "Eve",
                                        "Farid", "Grace", "Hiro",  "Inès",   "José"};
    static const char* const family[] = {"Lee",     "Müller", "Smith", "Nowak",  "García",
                                         "O'Brien", "Tanaka", "Rossi", "Dubois", "Khan"};
    static const char* const city[] = {"Leeds", "Köln", "Lyon", "Porto", "Kraków"};
    const QByteArray n = QByteArray::number(i);
    return {i % 2 ? "Ms." : "Mr.",
            given[i % 10],
            QByteArray(family[(i / 10) % 10]) + n,
            "Engineer",
            "Buyer",
            n + " High Street",
            city[i % 5],
            "LS" + QByteArray::number(i % 90 + 10),
            "contact" + n + "@example.com",
            "+44 7700 " + QByteArray::number(100000 + i),
            "+44 113 " + QByteArray::number(200000 + i)};
}

} // namespace

QByteArray contactsCsvFile(int contacts) {
    QByteArray file = QByteArray(kContactsCsvHeader) + "\r\n";
    for (int i = 0; i < contacts; ++i) {
        const Person p = person(i);
        // The empty fields between commas keep each value in its header column; each row ends in
        // CR LF, as the header does.
        file += p.title + ',' + p.given + ' ' + p.family + ',' + p.profession + ',' + p.job + ',' +
                p.street + ',' + p.city + ",," + p.zip + ",UK,," + p.email + ",,," + p.mobile +
                ',' + p.phone + ",,,,,,,\r\n";
    }
    return file;
}

QByteArray contactsVCardFile(int contacts) {
    QByteArray file;
    for (int i = 0; i < contacts; ++i) {
        const Person p = person(i);
        // N is family;given;additional;prefix;suffix, so the title goes in as the prefix.
        file += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + p.family + ';' + p.given + ";;" + p.title +
                ";\r\nFN:" + p.given + ' ' + p.family + "\r\nTITLE:" + p.job +
                "\r\nADR;TYPE=home:;;" + p.street + ';' + p.city + ";;" + p.zip +
                ";UK\r\nEMAIL;TYPE=internet,pref:" + p.email + "\r\nTEL;TYPE=cell:" + p.mobile +
                "\r\nTEL;TYPE=home,voice:" + p.phone + "\r\nEND:VCARD\r\n";
    }
    return file;
}

// With RUSAGE_CHILDREN, only children already waited for are counted; the result is user plus
// system time.
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // Example: {3, 1, 2, 5} sorts to 1, 2, 3, 5; middle is 2, so the result is (2 + 3) / 2 = 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Seconds sqlite3ImportOnce(const QString& csvPath, const QString& scratchFolder) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty())
        throw std::runtime_error("the sqlite3 command-line tool is not installed");
    const QString target = scratchFolder + QStringLiteral("sqlite3-import.db");
    // A fresh file each run, so .import makes a new table rather than adding rows to an old one.
    QFile::remove(target);
    QProcess p;
    // The tool's processor time shows in RUSAGE_CHILDREN only after waitForFinished has reaped it.
    const Stopwatch watch(RUSAGE_CHILDREN);
    p.start(tool, {target, QStringLiteral(".import --csv %1 Contacts").arg(csvPath)});
    p.waitForFinished(-1);
    const Seconds took = watch.elapsed();
    if (p.exitCode() != 0)
        throw std::runtime_error("sqlite3 could not import the file");
    return took;
}

Seconds sqlite3ImportSeconds(const QString& csvPath, const QString& scratchFolder) {
    // Starting at 1e9 lets the first run set both minima; wall and processor minima may come from
    // different runs.
    Seconds best{1e9, 1e9};
    for (int i = 0; i < 3; ++i) {
        const Seconds took = sqlite3ImportOnce(csvPath, scratchFolder);
        best = {std::min(best.wall, took.wall), std::min(best.cpu, took.cpu)};
    }
    return best;
}

} // namespace px::bench
