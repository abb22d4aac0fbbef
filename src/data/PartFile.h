#pragma once

#include <QString>

namespace px {

// A file written under a name of its own beside its target and renamed to the target
// only when it is whole. The name says which program writes it, "<target's name>.<host>.
// <process id>.<six letters or digits>.part", so that a later program can tell the
// leftover of a crash from a file another program is still writing.
class PartFile {
public:
    // An empty file; path() is empty when none can be made beside `target`.
    explicit PartFile(const QString& target);
    // Removes the file, with what the engine left beside it, unless it was kept.
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    const QString& path() const { return path_; }
    // Renamed to its target: nothing is removed.
    void keep() { path_.clear(); }

private:
    QString path_;
};

// The name of a part file of `targetName` written by process `pid` of this computer,
// with `tag` as its six letters or digits.
QString partFileName(const QString& targetName, qint64 pid, const QString& tag);

// Removes a file and the engine's files beside it (-journal, -wal, -shm).
void removeWithSideFiles(const QString& path);

// Removes from `folder` the part files of targets whose whole names match the pattern
// `targetName`, written by processes of this computer that have ended, with the
// engine's files beside them. A part file of a running program, of another computer, or
// any other file is left alone.
void removeLeftoverParts(const QString& folder, const QString& targetName);

} // namespace px
