#pragma once

#include "FileSystem.h"

namespace px {

// File operations on the local disk through QFile.
class QtFileSystem final : public FileSystem {
public:
    bool exists(const QString& path) override;
    bool copy(const QString& from, const QString& to) override;
    bool rename(const QString& from, const QString& to) override;
    bool replace(const QString& from, const QString& to) override;
    bool remove(const QString& path) override;
};

} // namespace px
