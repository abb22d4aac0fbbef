/*
 * Checks QtFileSystem's copy, rename, replace, remove and exists against real files in a temporary
 * folder. Each test starts with a.pxb holding "alpha" and b.pxb holding "beta", with c.pxb and
 * d.pxb absent. It checks both the return values and the resulting file contents and listings.
 */
#include "platform/QtFileSystem.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace px {
namespace {

// ASSERT macros here return from this helper only, since gtest allows them only in void functions;
// a failed write records a failure but does not stop SetUp.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A fixed marker in place of empty bytes makes an unreadable file stand out in a failed
    // comparison.
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

class QtFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        writeFile(a, "alpha");
        writeFile(b, "beta");
    }

    // dir is declared before the paths, so it already exists when their initializers call
    // filePath.
    QTemporaryDir dir;
    QString a = dir.filePath(QStringLiteral("a.pxb"));
    QString b = dir.filePath(QStringLiteral("b.pxb"));
    QString c = dir.filePath(QStringLiteral("c.pxb"));
    QString d = dir.filePath(QStringLiteral("d.pxb"));
    QtFileSystem files;
};

TEST_F(QtFileSystemTest, CopyNeverOverwrites) {
    EXPECT_FALSE(files.copy(a, b));
    EXPECT_EQ(readFile(b), "beta");

    EXPECT_TRUE(files.copy(a, c));
    EXPECT_EQ(readFile(c), "alpha");
    EXPECT_EQ(readFile(a), "alpha");

    // Not through a link whose target is missing either.
    const QString missing = dir.filePath(QStringLiteral("missing.pxb"));
    const QString link = dir.filePath(QStringLiteral("link.pxb"));
    // The link points at a file that does not exist; copying onto it must fail and must not create
    // that file through the link.
    ASSERT_TRUE(QFile::link(missing, link));
    EXPECT_FALSE(files.copy(a, link));
    EXPECT_FALSE(QFile::exists(missing));

    // A missing source fails and leaves no destination behind.
    EXPECT_FALSE(files.copy(dir.filePath(QStringLiteral("nothing.pxb")), d));
    EXPECT_FALSE(files.exists(d));
}

TEST_F(QtFileSystemTest, RenameAndRemove) {
    EXPECT_TRUE(files.exists(a));
    EXPECT_FALSE(files.exists(c));
    EXPECT_FALSE(files.exists(QString()));

    EXPECT_FALSE(files.rename(a, b)) << "rename must not replace an existing file";
    EXPECT_EQ(readFile(a), "alpha");
    EXPECT_EQ(readFile(b), "beta");

    EXPECT_TRUE(files.rename(a, c));
    EXPECT_FALSE(files.exists(a));
    EXPECT_EQ(readFile(c), "alpha");

    EXPECT_TRUE(files.remove(c));
    EXPECT_FALSE(files.exists(c));
    EXPECT_FALSE(files.remove(c));
    // After a was renamed to c and c was removed, only b is left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("b.pxb")});
}

} // namespace
TEST_F(QtFileSystemTest, ReplaceRenamesOverTheTarget) {
    EXPECT_TRUE(files.replace(a, b));
    EXPECT_FALSE(files.exists(a));
    EXPECT_EQ(readFile(b), "alpha");

    // The first replace moved a away, so it is now missing.
    EXPECT_FALSE(files.replace(a, c)) << "nothing to rename";
    EXPECT_FALSE(files.exists(c));
    EXPECT_TRUE(files.replace(b, c)) << "a missing target is no obstacle";
    EXPECT_EQ(readFile(c), "alpha");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("c.pxb")});
}

} // namespace px
