#include "FaultyDisk.h"

#include <algorithm>
#include <deque>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace px {

namespace {

FaultyDisk::Fault currentFault = FaultyDisk::Fault::None;
sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty;
// The engine's file layer uses one table of methods for database files and another one
// (without locks) for their -wal and journal files; each gets a failing twin.
struct MethodPair {
    const sqlite3_io_methods* real;
    sqlite3_io_methods faulty;
};
std::deque<MethodPair> methodPairs; // a deque keeps the twins where they are
std::vector<std::string> unreadablePaths;
std::set<sqlite3_file*> unreadable;

const sqlite3_io_methods& realOf(sqlite3_file* file) {
    for (const MethodPair& pair : methodPairs)
        if (file->pMethods == &pair.faulty)
            return *pair.real;
    throw std::logic_error("a file the faulty disk did not open");
}

int faultyRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (currentFault == FaultyDisk::Fault::ReadsFail || unreadable.count(file))
        return SQLITE_IOERR_READ;
    return realOf(file).xRead(file, buffer, amount, offset);
}

int faultyWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (currentFault == FaultyDisk::Fault::Full)
        return SQLITE_FULL;
    return realOf(file).xWrite(file, buffer, amount, offset);
}

// The shared-memory index grows by writing into its file; on a full disk that fails.
int faultyShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    if (currentFault == FaultyDisk::Fault::Full && extend) {
        *out = nullptr;
        return SQLITE_IOERR_SHMSIZE;
    }
    return realOf(file).xShmMap(file, page, pageSize, extend, out);
}

int faultyClose(sqlite3_file* file) {
    unreadable.erase(file);
    return realOf(file).xClose(file);
}

const sqlite3_io_methods* twinOf(const sqlite3_io_methods* methods) {
    for (const MethodPair& pair : methodPairs)
        if (pair.real == methods)
            return &pair.faulty;
    MethodPair& pair = methodPairs.emplace_back(MethodPair{methods, *methods});
    pair.faulty.xRead = faultyRead;
    pair.faulty.xWrite = faultyWrite;
    pair.faulty.xClose = faultyClose;
    if (pair.faulty.iVersion >= 2 && pair.faulty.xShmMap)
        pair.faulty.xShmMap = faultyShmMap;
    return &pair.faulty;
}

// The real file layer fills in the file; only its table of methods is swapped for one
// that can fail, so the real methods still find their own data where they expect it.
int faultyOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = real->xOpen(real, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods)
        return rc;
    file->pMethods = twinOf(file->pMethods);
    if (name && std::find(unreadablePaths.begin(), unreadablePaths.end(), std::string(name)) !=
                    unreadablePaths.end())
        unreadable.insert(file);
    return rc;
}

} // namespace

FaultyDisk::FaultyDisk(Fault fault) {
    sqlite3_initialize();
    previous_ = sqlite3_vfs_find(nullptr);
    if (!real) {
        real = previous_;
        faulty = *real;
        faulty.zName = "faulty-disk";
        faulty.pNext = nullptr;
        faulty.xOpen = faultyOpen;
    }
    if (previous_ != real)
        throw std::runtime_error("another file layer is the default");
    currentFault = fault;
    sqlite3_vfs_register(&faulty, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&faulty);
    sqlite3_vfs_register(previous_, 1);
    currentFault = Fault::None;
    unreadablePaths.clear();
}

void FaultyDisk::setFault(Fault fault) {
    currentFault = fault;
}

void FaultyDisk::failReadsOfFilesOpened(std::vector<std::string> paths) {
    unreadablePaths = std::move(paths);
}

FaultyDisk::Fault FaultyDisk::fault() {
    return currentFault;
}

} // namespace px
