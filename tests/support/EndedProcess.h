#pragma once

#include <QProcess>
#include <QtGlobal>

namespace px {

// The id of a process of this computer that has run and ended: what a program that
// crashed leaves in the names of its files.
inline qint64 endedProcessId() {
    QProcess process;
    process.start(QStringLiteral("true"), {});
    if (!process.waitForStarted())
        return -1;
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

} // namespace px
