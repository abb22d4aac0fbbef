#pragma once

#include <QString>

namespace px {

// Makes file permissions count on this thread while it lives. Tests run as root in the
// build containers, and root writes a read-only file or folder anyway; dropping the
// override from the thread's effective capabilities gives the same refusals an ordinary
// user meets. Capabilities are per thread on Linux, and SQLite does its file work on the
// calling thread. Without root this changes nothing.
class EnforcedFilePermissions {
public:
    EnforcedFilePermissions();
    ~EnforcedFilePermissions();
    EnforcedFilePermissions(const EnforcedFilePermissions&) = delete;
    EnforcedFilePermissions& operator=(const EnforcedFilePermissions&) = delete;

private:
    bool dropped_ = false;
};

// Whether this thread may open the file for writing (or create a file in the folder).
bool canWriteFile(const QString& path);
bool canCreateIn(const QString& folder);

// Read-only file or folder for as long as it lives; the old permissions come back after.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString& path);
    ~ReadOnlyPath();
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

private:
    QString path_;
    unsigned mode_ = 0;
};

} // namespace px
