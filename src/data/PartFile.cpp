#include "PartFile.h"

#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace px {

namespace {

constexpr int kTagLength = 6;
constexpr int kTries = 16;
const char* const kSideFiles[] = {"-journal", "-wal", "-shm"};

// This computer's name as it can stand in a file name: letters, digits and '-'.
QString hostTag() {
    QString host = QSysInfo::machineHostName();
    for (QChar& c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-'))
            c = QLatin1Char('-');
    return host.isEmpty() ? QStringLiteral("host") : host;
}

QString randomTag() {
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < kTagLength; ++i)
        tag += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
    return tag;
}

// Whether a process of this computer with that id is running. A process that cannot be
// asked counts as running: its file is left alone.
bool processRuns(qint64 pid) {
    if (pid <= 0)
        return true;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return runs;
#else
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
#endif
}

} // namespace

QString partFileName(const QString& targetName, qint64 pid, const QString& tag) {
    return QStringLiteral("%1.%2.%3.%4.part").arg(targetName, hostTag()).arg(pid).arg(tag);
}

PartFile::PartFile(const QString& target) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath() + QLatin1Char('/');
    for (int i = 0; i < kTries; ++i) {
        const QString candidate =
            folder + partFileName(info.fileName(), QCoreApplication::applicationPid(), randomTag());
        // Made only if no file has that name: never someone else's.
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            path_ = candidate;
            return;
        }
        if (!QFileInfo::exists(candidate))
            return; // the folder takes no file
    }
}

PartFile::~PartFile() {
    if (!path_.isEmpty())
        removeWithSideFiles(path_);
}

void removeWithSideFiles(const QString& path) {
    fileSystem().remove(path);
    for (const char* suffix : kSideFiles)
        if (fileSystem().exists(path + QLatin1String(suffix)))
            fileSystem().remove(path + QLatin1String(suffix));
}

void removeLeftoverParts(const QString& folder, const QString& targetName) {
    const QRegularExpression leftover(
        QStringLiteral("^(?:%1)\\.%2\\.([0-9]+)\\.[A-Za-z0-9]{%3}\\.part(-journal|-wal|-shm)?$")
            .arg(targetName, QRegularExpression::escape(hostTag()))
            .arg(kTagLength));
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = leftover.match(name);
        if (!match.hasMatch())
            continue;
        bool numeric = false;
        const qint64 pid = match.captured(1).toLongLong(&numeric);
        if (!numeric || processRuns(pid))
            continue;
        // Side files go with their part file, or alone when it is gone already.
        const QString path = dir.filePath(name);
        if (match.captured(2).isEmpty())
            removeWithSideFiles(path);
        else if (fileSystem().exists(path))
            fileSystem().remove(path);
    }
}

} // namespace px
