/*
 * Checks where an installed program finds its data and help folders, and where the user's data and
 * configuration folders lie. Each layout case builds a file tree in a scratch location and
 * compares the paths found with paths under that tree's root.
 */
#include "platform/InstallLayout.h"

#include "FileTree.h"
#include "QtPrinters.h"
#include "ScopedEnv.h"

#include <gtest/gtest.h>

namespace px {
namespace {

TEST(InstallLayout, AnInstalledProgramHasItsDataFolderAndFindsItsHelpThere) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> tree;
        const char* program;
        const char* dataFolder; // under the tree's root, or "" for none
        const char* help;
    };
    // A data folder is found only when the program sits in a folder named bin with share/pellucor
    // beside that folder. Help beside the program wins over help in the data folder. With neither
    // present, the help path still falls beside the program even though no such folder exists.
    const Case cases[] = {
        {"installed",
         {"usr/bin/pellucor", "usr/share/pellucor/help/"},
         "usr/bin/pellucor",
         "usr/share/pellucor/",
         "usr/share/pellucor/help"},
        {"build folder",
         {"build/bin/Pellucor", "build/bin/help/"},
         "build/bin/Pellucor",
         "",
         "build/bin/help"},
        {"help beside an installed program comes first",
         {"usr/bin/pellucor", "usr/bin/help/", "usr/share/pellucor/help/"},
         "usr/bin/pellucor",
         "usr/share/pellucor/",
         "usr/bin/help"},
        {"a bin folder with no data folder beside",
         {"opt/bin/pellucor"},
         "opt/bin/pellucor",
         "",
         "opt/bin/help"},
        {"a data folder beside a folder not named bin",
         {"opt/x/pellucor", "opt/share/pellucor/"},
         "opt/x/pellucor",
         "",
         "opt/x/help"},
    };
    for (const Case& c : cases) {
        FileTree tree(c.tree);
        const QString program = tree.root(QString::fromLatin1(c.program));
        // An empty dataFolder expects an empty string, not the tree's root.
        const QString data =
            *c.dataFolder ? tree.root(QString::fromLatin1(c.dataFolder)) : QString();
        EXPECT_EQ(installedDataFolder(program), data) << c.what;
        EXPECT_EQ(helpFolder(program), tree.root(QString::fromLatin1(c.help))) << c.what;
    }
}

TEST(InstallLayout, UserFoldersFollowTheBaseDirectoryVariables) {
    // Only HOME is fixed for the whole test; each block below sets or unsets the two base
    // directory variables afresh.
    ScopedEnv home("HOME", QByteArray("/home/ann"));
    {
        ScopedEnv data("XDG_DATA_HOME", std::nullopt);
        ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
        EXPECT_EQ(userDataHome(), "/home/ann/.local/share");
        EXPECT_EQ(userConfigHome(), "/home/ann/.config");
    }
    {
        // A trailing slash is dropped and spaces inside the path are kept.
        ScopedEnv data("XDG_DATA_HOME", QByteArray("/srv/ann data/"));
        ScopedEnv config("XDG_CONFIG_HOME", QByteArray("/srv/ann config"));
        EXPECT_EQ(userDataHome(), "/srv/ann data");
        EXPECT_EQ(userConfigHome(), "/srv/ann config");
    }
    {
        // A relative path is not a base directory: the default stands.
        ScopedEnv data("XDG_DATA_HOME", QByteArray("data"));
        // An empty value falls back to the default just as a relative one does.
        ScopedEnv config("XDG_CONFIG_HOME", QByteArray(""));
        EXPECT_EQ(userDataHome(), "/home/ann/.local/share");
        EXPECT_EQ(userConfigHome(), "/home/ann/.config");
    }
}

} // namespace
} // namespace px
