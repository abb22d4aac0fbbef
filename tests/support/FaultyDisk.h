#pragma once

#include <string>
#include <vector>

struct sqlite3_vfs;

namespace px {

// While it lives, every database file the process opens goes through a disk that fails
// as told: reads fail as a failing disk does, or writes find the disk full. It is the
// engine's default file layer wrapped, so the programs' code runs unchanged.
class FaultyDisk {
public:
    enum class Fault { None, ReadsFail, Full };

    explicit FaultyDisk(Fault fault);
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    static Fault fault();
    // Changes the fault for every file from now on.
    void setFault(Fault fault);
    // From now on the files with these paths that are opened after this call cannot be
    // read; files open already go on working. No paths ends it.
    void failReadsOfFilesOpened(std::vector<std::string> paths);

private:
    sqlite3_vfs* previous_ = nullptr;
};

} // namespace px
