/*
 * Makes file permissions count for tests and checks what they allow. On Linux the constructor
 * clears CAP_DAC_OVERRIDE from the thread's effective capabilities and records that it did, so the
 * destructor raises it again only then. The probes open or create a real file, so the kernel
 * decides. ReadOnlyPath saves a path's permission bits, clears its write bits and restores them
 * when it dies.
 */
#include "FileAccess.h"

#include <QFile>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#endif

namespace px {

#ifdef __linux__
namespace {

// Version 3 of the capability call fills two data words, capabilities 0 to 31 in data[0] and 32 to
// 63 in data[1]; pid 0 in the header means the calling thread.
bool capabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

// CAP_DAC_OVERRIDE is below 32, so its bit is always in data[0].
constexpr unsigned kOverride = 1u << CAP_DAC_OVERRIDE;

} // namespace

EnforcedFilePermissions::EnforcedFilePermissions() {
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data))
        throw std::runtime_error("capget failed");
    // Without the override there is nothing to raise again later, so dropped_ stays false.
    if (!(data[0].effective & kOverride))
        return;
    // Only the effective set loses the bit; the permitted set keeps it, which lets the destructor
    // raise it again.
    data[0].effective &= ~kOverride;
    if (!setCapabilities(data))
        throw std::runtime_error("could not drop the file permission override");
    dropped_ = true;
}

EnforcedFilePermissions::~EnforcedFilePermissions() {
    if (!dropped_)
        return;
    __user_cap_data_struct data[2] = {};
    if (capabilities(data)) {
        data[0].effective |= kOverride; // still permitted, so it may be raised again
        setCapabilities(data);
    }
}
#else
EnforcedFilePermissions::EnforcedFilePermissions() {}
EnforcedFilePermissions::~EnforcedFilePermissions() {}
#endif

bool canWriteFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool canCreateIn(const QString& folder) {
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.write-probe"));
    const int fd = ::open(probe.constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.constData());
    return true;
}

ReadOnlyPath::ReadOnlyPath(const QString& path) : path_(path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        throw std::runtime_error("no such path");
    // Keeps the permission bits, setuid, setgid and sticky included, and clears the write bits,
    // e.g. 0755 becomes 0555.
    mode_ = st.st_mode & 07777;
    ::chmod(QFile::encodeName(path).constData(), mode_ & ~0222u);
}

ReadOnlyPath::~ReadOnlyPath() {
    ::chmod(QFile::encodeName(path_).constData(), mode_);
}

} // namespace px
