#include "FileTree.h"
#include "QtPrinters.h"
#include "data/ConnectionString.h"

#include <gtest/gtest.h>

namespace px {
namespace {

// Where each program looks for Pellucor.px: beside itself when it is there or when the
// program is not installed; an installed program in the user's data folder.
TEST(DatabaseFolder, BesideTheProgramUnlessItIsInstalled) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> tree;
        const char* program;
        const char* folder; // under the tree's root
    };
    const Case cases[] = {
        {"build folder with its database",
         {"build/bin/Pellucor", "build/bin/Pellucor.px"},
         "build/bin/Pellucor",
         "build/bin/"},
        {"build folder without one: the missing file is reported there",
         {"build/bin/Pellucor"},
         "build/bin/Pellucor",
         "build/bin/"},
        {"installed",
         {"usr/bin/pellucor", "usr/share/pellucor/help/"},
         "usr/bin/pellucor",
         "home/ann/.local/share/pellucor/"},
        {"installed Beaconet finds the same file",
         {"usr/bin/beaconet", "usr/share/pellucor/"},
         "usr/bin/beaconet",
         "home/ann/.local/share/pellucor/"},
        {"a portable copy holding its database in an installed layout",
         {"usb/bin/pellucor", "usb/bin/Pellucor.px", "usb/share/pellucor/"},
         "usb/bin/pellucor",
         "usb/bin/"},
    };
    for (const Case& c : cases) {
        FileTree tree(c.tree);
        const QString dataHome = tree.root(QStringLiteral("home/ann/.local/share"));
        EXPECT_EQ(databaseFolder(tree.root(QString::fromLatin1(c.program)), dataHome),
                  tree.root(QString::fromLatin1(c.folder)))
            << c.what;
    }
}

} // namespace
} // namespace px
