#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace px {

// One Beaconet per database file: a second copy would show every alert twice. The lock
// is a file in the user's runtime folder named after the database file's path; it is
// released when its holder ends, even when it is killed.
class InstanceLock {
public:
    InstanceLock();
    // Takes the lock for this database file; false when another process holds it.
    bool acquire(const QString& databasePath);
    // The same for a database server, named by its connection string: one Beaconet per
    // server database and user.
    bool acquireForServer(const QString& server);
    ~InstanceLock();

    // The lock file for a database file, and for a server.
    static QString lockPathFor(const QString& databasePath);
    static QString lockPathForServer(const QString& server);

private:
    std::unique_ptr<QLockFile> lock_;

    bool acquireAt(const QString& lockPath);
};

} // namespace px
