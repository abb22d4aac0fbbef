#include "FaultyDisk.h"

#include <sqlite3.h>
#include <stdexcept>

namespace px {

namespace {

FaultyDisk::Fault currentFault = FaultyDisk::Fault::None;
sqlite3_vfs* real = nullptr;
sqlite3_vfs faulty;
const sqlite3_io_methods* realMethods = nullptr;
sqlite3_io_methods faultyMethods;

int faultyRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (currentFault == FaultyDisk::Fault::ReadsFail)
        return SQLITE_IOERR_READ;
    return realMethods->xRead(file, buffer, amount, offset);
}

int faultyWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (currentFault == FaultyDisk::Fault::Full)
        return SQLITE_FULL;
    return realMethods->xWrite(file, buffer, amount, offset);
}

// The shared-memory index grows by writing into its file; on a full disk that fails.
int faultyShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** out) {
    if (currentFault == FaultyDisk::Fault::Full && extend) {
        *out = nullptr;
        return SQLITE_IOERR_SHMSIZE;
    }
    return realMethods->xShmMap(file, page, pageSize, extend, out);
}

// The real file layer fills in the file; only its table of methods is swapped for one
// that can fail, so the real methods still find their own data where they expect it.
int faultyOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = real->xOpen(real, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods)
        return rc;
    if (!realMethods) {
        realMethods = file->pMethods;
        faultyMethods = *realMethods;
        faultyMethods.xRead = faultyRead;
        faultyMethods.xWrite = faultyWrite;
        if (faultyMethods.iVersion >= 2)
            faultyMethods.xShmMap = faultyShmMap;
    }
    if (file->pMethods == realMethods)
        file->pMethods = &faultyMethods;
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
}

FaultyDisk::Fault FaultyDisk::fault() {
    return currentFault;
}

} // namespace px
