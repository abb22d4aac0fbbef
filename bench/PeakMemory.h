#pragma once

#include <QByteArray>
#include <QFile>
#include <cstdio>

namespace px::bench {

// Prints the peak resident memory of this process in KiB, as the kernel counts it: the
// probes' one line of output.
inline void printPeakResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            std::printf("%s\n", line.mid(6).trimmed().split(' ').first().constData());
}

} // namespace px::bench
