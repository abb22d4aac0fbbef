#include "alerts/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace px {
namespace {

// One holder per database file, whatever the path's spelling; other files are free; the
// lock is free again when its holder ends.
TEST(InstanceLock, OneCopyPerDatabaseFile) {
    QTemporaryDir a, b;
    const QString fileA = a.filePath("Pellucor.px");
    QFile(fileA).open(QIODevice::WriteOnly);
    {
        InstanceLock first;
        ASSERT_TRUE(first.acquire(fileA));
        InstanceLock second;
        EXPECT_FALSE(second.acquire(fileA));
        InstanceLock respelled;
        EXPECT_FALSE(respelled.acquire(a.path() + "/./Pellucor.px"));
        InstanceLock other;
        EXPECT_TRUE(other.acquire(b.filePath("Pellucor.px")));
    }
    InstanceLock later;
    EXPECT_TRUE(later.acquire(fileA));
}

} // namespace
} // namespace px
