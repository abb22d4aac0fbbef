#include "InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace px {

QString InstanceLock::lockPathFor(const QString& databasePath) {
    // The same file reached through a link or another spelling gets the same lock.
    const QFileInfo file(databasePath);
    QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty())
        canonical = file.absoluteFilePath();
    const QByteArray digest =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(20);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(
        QStringLiteral("beaconet-%1.lock").arg(QString::fromLatin1(digest)));
}

bool InstanceLock::acquire(const QString& databasePath) {
    auto lock = std::make_unique<QLockFile>(lockPathFor(databasePath));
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
