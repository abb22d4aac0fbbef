/*
 * Tests the main window alone and with a workspace. It checks the menu tree's names, captions,
 * order and enabled state, the status bar's date and product panels, and the maker logo's link and
 * placement. It also checks that exiting ends the event loop, and which workspace pages the Files
 * commands open. The fake clock, date format, settings and shell are set before each window is
 * made, so that the window sees them when built or shown. MainWindowWorkspaceTest opens a data
 * module on a test database and gives the window a workspace, which the Files commands show
 * modally.
 */
#include "shell/MainWindow.h"

#include "ModalWindows.h"
#include "TestDatabase.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"
#include "shell/MainBackground.h"
#include "shell/MakerLogo.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace px {
namespace {

// One line per menu entry, indented by depth: "name caption", "-" for a separator, and
// " [off]" after a command that cannot be used yet.
void describe(const QList<QAction*>& actions, int depth, QStringList& lines) {
    // Two spaces of indent per level. Submenus are described recursively, one level deeper.
    const QString indent(depth * 2, QLatin1Char(' '));
    for (QAction* a : actions) {
        if (a->isSeparator()) {
            lines << indent + "-";
            continue;
        }
        // The object name and the visible caption are both recorded, so renaming either one fails
        // the menu test.
        lines << indent + a->objectName() + " " + a->text() + (a->isEnabled() ? "" : " [off]");
        if (a->menu())
            describe(a->menu()->actions(), depth + 1, lines);
    }
}

class MainWindowTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
};

TEST_F(MainWindowTest, HasTheWholeMainMenuInOrder) {
    MainWindow form;
    QStringList menu;
    describe(form.menuBar()->actions(), 0, menu);
    EXPECT_EQ(menu, QStringList({
                        "Files1 Files",
                        "  Accounts1 Accounts...",
                        "  -",
                        "  Contacts1 Contacts",
                        "    Personalinfo1 Personal info...",
                        "    Businessinfo1 Business info...",
                        "    Marketinginfo1 Marketing info...",
                        "  -",
                        "  Exit1 Exit",
                        "Tools1 Tools",
                        "  Lookupdataanalysis1 Lookup data analysis...",
                        "  -",
                        "  Filters1 Filters...",
                        "  Followup1 Follow-up...",
                        "  -",
                        "  CalendarPlanner1 Calendar/Planner...",
                        "  -",
                        "  Reminders1 Reminders...",
                        "Import1 Import",
                        "  AccountsfromaCSVfile1 Accounts from a CSV file...",
                        "  -",
                        "  ContactsfromMSOfficeOutlook1 Contacts from an address book (vCard)...",
                        "  ContactsfromaCSVfile1 Contacts from a CSV file...",
                        "Database1 Database",
                        "  Backup1 Backup...",
                        "  Restore1 Restore...",
                        "Help1 Help",
                        "  PellucorPRO2005Help1 Pellucor PRO 2005 Help...",
                        "  -",
                        "  About1 About...",
                    }));
    EXPECT_EQ(form.windowTitle(), "Pellucor PRO 2005");
}

// The clock is set before the window is made. The date label stays empty until show, then holds
// the date with a leading space.
TEST_F(MainWindowTest, StatusBarShowsTodayFromTheShowOnAndTheProductLine) {
    fakes.clockFake->current = QDateTime(QDate(2025, 11, 7), QTime(23, 59));
    MainWindow form;
    auto* date = form.statusBar()->findChild<QLabel*>("StatusPanel1");
    auto* product = form.statusBar()->findChild<QLabel*>("StatusPanel2");
    ASSERT_NE(date, nullptr);
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(date->text(), "");
    form.show();
    EXPECT_EQ(date->text(), " 11/7/2025");
    EXPECT_EQ(date->width(), 72);
    EXPECT_EQ(product->text(), "Pellucor PRO 2005 - Orrindale");
    // Set on show only: the date stays while the window stays up.
    fakes.clockFake->advance(60);
    // Pending events run before the second check. The label must still show the date set at show
    // time, although the clock has moved on.
    QApplication::processEvents();
    EXPECT_EQ(date->text(), " 11/7/2025");
}

TEST_F(MainWindowTest, DatePanelShowsTheWholeDateOfAnyShortDateFormat) {
    const struct {
        const char* format; // empty: the United States format
        const char* shown;
    } cases[] = {
        {"", " 12/16/2025"},
        {"d MMM yyyy", " 16 Dec 2025"},
        {"dd MMMM yyyy", " 16 December 2025"},
        {"dddd, d MMMM yyyy", " Tuesday, 16 December 2025"},
    };
    fakes.clockFake->current = QDateTime(QDate(2025, 12, 16), QTime(9, 0));
    for (const auto& c : cases) {
        // An empty format resets the override, so the platform's default short date format
        // applies.
        if (*c.format)
            fakes.regionalFake->shortDateFormatOverride = QString::fromLatin1(c.format);
        else
            fakes.regionalFake->shortDateFormatOverride.reset();
        MainWindow form;
        form.show();
        auto* date = form.statusBar()->findChild<QLabel*>("StatusPanel1");
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->text(), c.shown);
        // The label is at least 72 pixels wide and grows for longer dates.
        EXPECT_GE(date->width(), 72) << c.shown;
        // The room the label gives its text, inside its frame, margins and indent.
        const int room = date->contentsRect().width() - 2 * date->margin() - date->indent();
        EXPECT_GE(room, date->fontMetrics().horizontalAdvance(date->text())) << c.shown;
    }
}

TEST_F(MainWindowTest, LogoOpensTheMakersAddressWhateverTheShellAnswers) {
    const QString address = "https://maker.example/pellucor/";
    fakes.settingsFake->makerHome = address;
    // The same checks run with the shell succeeding and failing. Either way, one URL open is
    // recorded and no message box appears.
    for (bool shellFails : {false, true}) {
        fakes.shell->opened.clear();
        fakes.shell->fail = shellFails;
        MainWindow form;
        form.show();
        auto* logo = form.findChild<MakerLogo*>("Image2");
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->toolTip(), address);
        EXPECT_EQ(logo->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(logo, Qt::LeftButton);
        EXPECT_EQ(fakes.shell->opened,
                  std::vector<FakeShell::Call>({{FakeShell::What::Url, address, {}}}));
        EXPECT_TRUE(fakes.boxes->shown.empty());
    }
}

TEST_F(MainWindowTest, LogoStaysInTheBottomRightCornerOfTheBackground) {
    MainWindow form;
    form.show();
    auto* background = form.findChild<MainBackground*>("Image1");
    auto* logo = form.findChild<MakerLogo*>("Image2");
    ASSERT_EQ(form.centralWidget(), background);
    ASSERT_EQ(logo->parentWidget(), background);
    // Each size is applied and events are processed, so the layout places the logo before it is
    // measured.
    for (QSize size : {QSize(800, 600), QSize(1280, 1024), QSize(1024, 700)}) {
        form.resize(size);
        QApplication::processEvents();
        EXPECT_GT(background->width(), size.width() - 20);
        // QRect's right() is x + width - 1, hence the extra 1. For example, with width 800 and
        // right 791, the gap is 800 - 791 - 1 = 8.
        EXPECT_EQ(background->width() - logo->geometry().right() - 1, 8) << size.width();
        EXPECT_EQ(background->height() - logo->geometry().bottom() - 1, 8) << size.height();
    }
}

// Runs the real event loop. The action is queued with a zero timer, so it runs only once exec has
// started.
TEST_F(MainWindowTest, ExitOrClosingTheWindowEndsTheProgram) {
    struct Case {
        const char* how;
        std::function<void(MainWindow&)> act;
    };
    const Case cases[] = {
        {"Exit", [](MainWindow& f) { f.exitAction->trigger(); }},
        {"close box", [](MainWindow& f) { f.close(); }},
    };
    for (const Case& c : cases) {
        MainWindow form;
        form.show();
        // Another window stays open (as the modeless help window may): the program still
        // ends with its main window.
        QWidget other;
        other.show();
        bool timedOut = false;
        // If the program does not end within five seconds, the guard exits with code 1. The test
        // then fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            timedOut = true;
            QApplication::exit(1);
        });
        guard.start(5000);
        QTimer::singleShot(0, &form, [&] { c.act(form); });
        // An exit code of 0 means the main window's exit or close ended the loop, though the other
        // window is still shown.
        EXPECT_EQ(QApplication::exec(), 0) << c.how;
        EXPECT_FALSE(timedOut) << c.how;
        EXPECT_FALSE(form.isVisible()) << c.how;
    }
}

class MainWindowWorkspaceTest : public MainWindowTest {
protected:
    // The database, data module and form are built before SetUp. The workspace takes the form as
    // parent, so the form deletes it.
    void SetUp() override {
        openDataModule(data, db);
        workspace = new Workspace(data, &form);
        form.setWorkspace(workspace);
    }

    TestDatabase db;
    MainDataModule data;
    MainWindow form;
    Workspace* workspace = nullptr;
};

TEST_F(MainWindowWorkspaceTest, FilesCommandsShowTheWorkspaceOnTheirPages) {
    struct Step {
        // Pointers to members let the table name each action, which the loop reads from this
        // window.
        QAction* MainWindow::*command;
        int page, subPage;
    };
    // In sequence: "Accounts..." leaves the contacts' sub-page as it was last left.
    const Step steps[] = {
        {&MainWindow::marketingInfoAction, 3, 2}, {&MainWindow::accountsAction, 6, 2},
        {&MainWindow::personalInfoAction, 3, 0},  {&MainWindow::businessInfoAction, 3, 1},
        {&MainWindow::accountsAction, 6, 1},
    };
    auto* pages = workspace->findChild<QTabWidget*>("MainDataEntry");
    auto* contactPages = workspace->findChild<QTabWidget*>("PageControl2");
    ASSERT_NE(pages, nullptr);
    ASSERT_NE(contactPages, nullptr);
    for (const Step& s : steps) {
        QAction* command = form.*(s.command);
        bool modal = false;
        int page = -1, subPage = -1;
        // Each command must open the workspace modally. The page indexes are read while it is up,
        // and reject ends the modal loop so the next step can run.
        duringModal([&] { command->trigger(); },
                    [&](QWidget* window) {
                        modal = window == workspace;
                        page = pages->currentIndex();
                        subPage = contactPages->currentIndex();
                        workspace->reject();
                    });
        EXPECT_TRUE(modal) << command->text().toStdString();
        EXPECT_EQ(page, s.page) << command->text().toStdString();
        EXPECT_EQ(subPage, s.subPage) << command->text().toStdString();
        EXPECT_FALSE(workspace->isVisible());
    }
}

} // namespace
} // namespace px
