#pragma once

#include <QString>

namespace px {

// The file operations the programs rely on. Each answers whether it worked.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool exists(const QString& path) = 0;
    // Fails when the target exists: a copy never overwrites.
    virtual bool copy(const QString& from, const QString& to) = 0;
    virtual bool rename(const QString& from, const QString& to) = 0;
    // Renames over an existing target in one step: at every moment the target is the old
    // file or the new one, never missing.
    virtual bool replace(const QString& from, const QString& to) = 0;
    virtual bool remove(const QString& path) = 0;
};

} // namespace px
