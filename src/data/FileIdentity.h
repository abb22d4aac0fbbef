#pragma once

#include <QString>
#include <QtGlobal>

namespace px {

// Which file a path names at this moment: a file replaced by another one under the same
// name (a restore, a copy from a backup) has another identity, a file written in place
// keeps its own.
struct FileIdentity {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

FileIdentity fileIdentity(const QString& path);

} // namespace px
