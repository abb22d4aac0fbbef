#pragma once

// The files the import benchmarks read, and the sqlite3 tool's import of the same CSV
// file: the base the CSV import is measured against.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <sys/resource.h>
#include <vector>

namespace px::bench {

// A folder of this run for the files the imports read and write, and a file written there.
QString scratchFolder();
QString writeFile(const QString& name, const QByteArray& bytes);

// A contacts CSV file of the header Pellucor writes and that many contacts, and the same
// contacts as a vCard address book.
QByteArray contactsCsvFile(int contacts);
QByteArray contactsVCardFile(int contacts);

// Wall-clock and processor seconds of this process, or of the children it waited for. On
// a busy machine the processor time is the fairer figure: both programs are measured the
// same way.
struct Seconds {
    double wall = 0, cpu = 0;
    Seconds& operator+=(const Seconds& other) {
        wall += other.wall;
        cpu += other.cpu;
        return *this;
    }
};

double cpuSeconds(int who);

class Stopwatch {
public:
    explicit Stopwatch(int who = RUSAGE_SELF) : who_(who), cpu_(cpuSeconds(who)) { timer_.start(); }
    Seconds elapsed() const { return {timer_.nsecsElapsed() / 1e9, cpuSeconds(who_) - cpu_}; }

private:
    int who_;
    double cpu_;
    QElapsedTimer timer_;
};

// The middle value (the mean of the two middle ones for an even count); 0 for none.
double median(std::vector<double> values);

// The time the sqlite3 tool takes to import the CSV file into a new table of a new file
// in the scratch folder given: once, or the best of three.
Seconds sqlite3ImportOnce(const QString& csvPath, const QString& scratchFolder);
Seconds sqlite3ImportSeconds(const QString& csvPath, const QString& scratchFolder);

} // namespace px::bench
