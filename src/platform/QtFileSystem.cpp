#include "QtFileSystem.h"

#include <QFile>
#include <QFileInfo>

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

bool QtFileSystem::remove(const QString& path) {
    return !path.isEmpty() && QFile::remove(path);
}

} // namespace px
