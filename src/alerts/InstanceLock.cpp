#include "InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace px {

namespace {

// A file in the user's runtime folder named after a digest of `name`.
QString lockPathNamed(const QString& name) {
    const QByteArray digest =
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(20);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(
        QStringLiteral("beaconet-%1.lock").arg(QString::fromLatin1(digest)));
}

} // namespace

QString InstanceLock::lockPathFor(const QString& databasePath) {
    // The same file reached through a link or another spelling gets the same lock.
    const QFileInfo file(databasePath);
    QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty())
        canonical = file.absoluteFilePath();
    return lockPathNamed(canonical);
}

QString InstanceLock::lockPathForServer(const QString& server) {
    // Never the name of a file: a file's lock name is an absolute path.
    return lockPathNamed(QStringLiteral("server:") + server.trimmed());
}

bool InstanceLock::acquire(const QString& databasePath) {
    return acquireAt(lockPathFor(databasePath));
}

bool InstanceLock::acquireForServer(const QString& server) {
    return acquireAt(lockPathForServer(server));
}

bool InstanceLock::acquireAt(const QString& lockPath) {
    auto lock = std::make_unique<QLockFile>(lockPath);
    // A lock left by a copy that was killed is taken over at once: its process is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    return true;
}

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

} // namespace px
