#include "QtFileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace px {

namespace {

// True when something is at the path, counting a link whose target is missing.
bool occupied(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

bool QtFileSystem::exists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool QtFileSystem::copy(const QString& from, const QString& to) {
    // QFile::copy refuses an existing target already; the check is made here as well,
    // counting a link whose target is missing, so the rule does not rest on Qt alone.
    if (from.isEmpty() || to.isEmpty() || occupied(to))
        return false;
    return QFile::copy(from, to);
}

bool QtFileSystem::rename(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty() || occupied(to))
        return false;
    return QFile::rename(from, to);
}

bool QtFileSystem::replace(const QString& from, const QString& to) {
    if (from.isEmpty() || to.isEmpty() || !occupied(from))
        return false;
        // QFile::rename never overwrites; the standard rename does, in one step, on every
        // system the programs run on.
#ifdef Q_OS_WIN
    const std::filesystem::path source(from.toStdWString()), target(to.toStdWString());
#else
    const std::filesystem::path source(QFile::encodeName(from).toStdString()),
        target(QFile::encodeName(to).toStdString());
#endif
    std::error_code error;
    std::filesystem::rename(source, target, error);
    return !error;
}

bool QtFileSystem::remove(const QString& path) {
    return !path.isEmpty() && QFile::remove(path);
}

} // namespace px
