#include "FileIdentity.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#else
#include <QDateTime>
#include <QFileInfo>
#endif

namespace px {

FileIdentity fileIdentity(const QString& path) {
    FileIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return identity;
    identity.exists = true;
    identity.device = quint64(status.st_dev);
    identity.inode = quint64(status.st_ino);
#else
    // Without inodes the moment the file was made tells a replaced file apart.
    const QFileInfo info(path);
    if (!info.exists())
        return identity;
    identity.exists = true;
    identity.inode = quint64(info.birthTime().toMSecsSinceEpoch());
#endif
    return identity;
}

} // namespace px
