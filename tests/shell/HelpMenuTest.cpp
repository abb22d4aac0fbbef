// The Help menu of a started Pellucor, and the workspace's "Database Usage" button.
#include "HelpPages.h"
#include "ModalWindows.h"
#include "RecordingViewer.h"
#include "TestDatabase.h"
#include "controls/HelpBrowser.h"
#include "platform/doubles/FakePlatform.h"
#include "shell/AboutWindow.h"
#include "shell/DatabaseHelpWindow.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/PellucorStartup.h"
#include "workspace/AccountsPage.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace px {
namespace {

// Starts a whole program on a test database, with help pages in the database folder's help
// subfolder. Each test calls start() itself, so it can change the fakes first.
class HelpMenuTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    RecordingViewer viewer;
    // TearDown resets the startup, so its windows are destroyed while the database, the viewer and
    // the fakes still exist.
    std::unique_ptr<PellucorStartup> startup;

    // The two pages link to each other, so a click in either one moves to the other.
    void SetUp() override {
        ASSERT_TRUE(writeHelpPage(db.folder(), "Help.htm", "Welcome",
                                  helpLink("DBHelp.htm", "Database usage")));
        ASSERT_TRUE(writeHelpPage(db.folder(), "DBHelp.htm", "Database usage",
                                  helpLink("Help.htm", "Back to the start")));
    }
    void start() {
        // The program path lies in the database folder, and the help folder is found beside it, as
        // page() assumes.
        startup = std::make_unique<PellucorStartup>(db.folder() + "Pellucor", &viewer);
        ASSERT_TRUE(startup->start());
    }
    void TearDown() override { startup.reset(); }
    // The URL a help browser's source() must equal once that page is shown.
    QUrl page(const char* name) const {
        return QUrl::fromLocalFile(db.folder() + "help/" + QString::fromLatin1(name));
    }
};

// The help window is modeless, so triggering the action returns at once and no modal widget is
// active.
TEST_F(HelpMenuTest, HelpShowsTheStartPageBesideTheMainWindow) {
    start();
    ASSERT_TRUE(startup->mainWindow->helpAction->isEnabled());
    startup->mainWindow->helpAction->trigger();
    HelpWindow* help = startup->helpWindow;
    EXPECT_TRUE(help->isVisible());
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(help->browser->source(), page("Help.htm"));

    // Somewhere else in the help, closed, and opened again from the menu: the start page.
    ASSERT_TRUE(clickText(help->browser, "Database usage"));
    EXPECT_EQ(help->browser->source(), page("DBHelp.htm"));
    QTest::mouseClick(help->okButton, Qt::LeftButton);
    EXPECT_FALSE(help->isVisible());
    startup->mainWindow->helpAction->trigger();
    EXPECT_EQ(help->browser->source(), page("Help.htm"));
    // No message box may appear along the way.
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

// About is modal, so it is inspected from inside duringModal. Pressing OK there ends the modal
// loop and lets the trigger return.
TEST_F(HelpMenuTest, AboutShowsTheProductAndTheMakerModally) {
    start();
    ASSERT_TRUE(startup->mainWindow->aboutAction->isEnabled());
    bool sawProduct = false;
    QWidget* modal =
        duringModal([&] { startup->mainWindow->aboutAction->trigger(); },
                    [&](QWidget*) {
                        AboutWindow* about = startup->aboutWindow;
                        sawProduct = about->details->text().contains("Pellucor PRO 2005") &&
                                     about->details->text().contains("https://www.orrindale.com/");
                        QTest::mouseClick(about->okButton, Qt::LeftButton);
                    });
    // duringModal returns the widget that was modal, which must be the about window itself.
    EXPECT_EQ(modal, startup->aboutWindow);
    EXPECT_TRUE(sawProduct);
    EXPECT_FALSE(startup->aboutWindow->isVisible());
    EXPECT_EQ(startup->aboutWindow->windowTitle(), "About Pellucor PRO 2005");
    // With no close box, system menu, minimize or maximize, OK is the only way out.
    const Qt::WindowFlags flags = startup->aboutWindow->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(HelpMenuTest, TheMakersAddressInTheAboutWindowOpensOnTheDesktop) {
    // The maker address is set before start(), so the windows built at startup read this value
    // from the settings.
    fakes.settingsFake->makerHome = QStringLiteral("https://www.maker.example/");
    start();
    AboutWindow* about = startup->aboutWindow;
    EXPECT_TRUE(about->details->text().contains("https://www.maker.example/"));
    // Emitting linkActivated stands for a click on the link. The fake shell must record exactly
    // one URL open, with no arguments.
    emit about->details->linkActivated(QStringLiteral("https://www.maker.example/"));
    EXPECT_EQ(fakes.shell->opened, (std::vector<FakeShell::Call>{
                                       {FakeShell::What::Url, "https://www.maker.example/", {}}}));
}

// Accounts opens the workspace modally. The database usage button is pressed inside that modal
// loop.
TEST_F(HelpMenuTest, TheAccountsPageShowsDatabaseUsageBesideTheWorkspace) {
    start();
    QPushButton* button = nullptr;
    bool shown = false, besideWorkspace = false;
    QUrl shownPage;
    duringModal([&] { startup->mainWindow->accountsAction->trigger(); },
                [&](QWidget* window) {
                    button = startup->workspace->accountsPage()->databaseUsageButton;
                    QTest::mouseClick(button, Qt::LeftButton);
                    DatabaseHelpWindow* usage = startup->databaseHelpWindow;
                    // The usage window must be visible but not modal, so that the user can read it
                    // and still work in the workspace.
                    shown = usage->isVisible() && !usage->isModal();
                    // It belongs to the modal workspace, so it takes input beside it.
                    besideWorkspace = usage->parentWidget() == startup->workspace;
                    shownPage = usage->browser->source();
                    // Both windows are closed, so that duringModal's loop ends. The usage window
                    // goes first, while its parent is still up.
                    usage->close();
                    window->close();
                });
    // button is set only inside the callback. This assertion fails if the workspace never became
    // modal.
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(besideWorkspace);
    EXPECT_EQ(shownPage, page("DBHelp.htm"));
    EXPECT_TRUE(fakes.boxes->shown.empty());
}

} // namespace
} // namespace px
