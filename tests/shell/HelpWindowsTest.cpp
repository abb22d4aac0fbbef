// The general help window and the database-usage window: where each link opens, which
// page each window shows when it opens again, and the help window's title bar.
#include "HelpPages.h"
#include "controls/HelpBrowser.h"
#include "platform/doubles/FakePlatform.h"
#include "shell/DatabaseHelpWindow.h"
#include "shell/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace px {
namespace {

// Each test gets an empty temporary folder. Pages are written to its help subfolder, which is
// where page() builds its URLs.
class HelpWindowsTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    QTemporaryDir folder;

    QUrl page(const QString& name) const {
        return QUrl::fromLocalFile(QDir(folder.path()).filePath(QStringLiteral("help/") + name));
    }
    // Both windows' start pages hold the same links, so that one table covers both.
    void writeStartPages(const QString& links) {
        // Help.htm and DBHelp.htm get the same links, so one table of links serves both windows.
        for (const char* name : {"Help.htm", "DBHelp.htm"})
            ASSERT_TRUE(writeHelpPage(folder.path(), QString::fromLatin1(name),
                                      QStringLiteral("Start page"), links));
    }
};

// Each link is clicked in both windows. Desktop links must reach the fake shell and leave the
// browser on its start page. Inside links must change the browser's source. NotFound links must
// show "page not found" in the browser.
TEST_F(HelpWindowsTest, EachLinkOpensWhereTheLinkRuleSays) {
    // The maker address matches the host of the first two links.
    fakes.settingsFake->makerHome = QStringLiteral("https://www.maker.example/");
    enum class Opens { Desktop, Inside, NotFound };
    const struct {
        const char* text;
        const char* href;
        Opens opens;
        const char* shows; // for Inside: the page shown afterwards, or the start page's part
    } cases[] = {
        {"The maker's home page", "https://www.maker.example/", Opens::Desktop, nullptr},
        {"A deeper page of the maker's site", "https://www.maker.example/products.htm",
         Opens::Desktop, nullptr},
        {"Another web site", "http://www.example.com/page.html", Opens::Desktop, nullptr},
        {"Write to the maker", "mailto:info@maker.example", Opens::Desktop, nullptr},
        {"Another help page", "other.htm", Opens::Inside, "other.htm"},
        {"A section further down", "#details", Opens::Inside, "#details"},
        {"A page nobody wrote", "missing.htm", Opens::NotFound, nullptr},
        {"A file outside the help", "../outside.htm", Opens::NotFound, nullptr},
    };
    QString links;
    for (const auto& c : cases)
        links += helpLink(QString::fromLatin1(c.href), QString::fromLatin1(c.text));
    // The heading is the target of the "#details" link, placed on the start page itself.
    links += QStringLiteral("<h2 id=\"details\">Details</h2>");
    writeStartPages(links);
    ASSERT_TRUE(writeHelpPage(folder.path(), "other.htm", "Other page"));
    // outside.htm lies in the temporary folder's root, beside help/. "../outside.htm" therefore
    // names a real file and must fail because of where it lies, not because it is missing.
    QFile outside(QDir(folder.path()).filePath("outside.htm"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("<html><body>Not a help page</body></html>");
    outside.close();

    // Each window is listed with its start page and a factory. The factory makes the window, hands
    // back its browser through the reference, and shows it the way the program does: showHelp for
    // help, show for database usage.
    const struct {
        const char* window;
        const char* startPage;
        std::function<std::unique_ptr<QWidget>(HelpBrowser*&)> make;
    } windows[] = {
        {"help", "Help.htm",
         [&](HelpBrowser*& browser) -> std::unique_ptr<QWidget> {
             auto window = std::make_unique<HelpWindow>(folder.path());
             browser = window->browser;
             window->showHelp();
             return window;
         }},
        {"database usage", "DBHelp.htm",
         [&](HelpBrowser*& browser) -> std::unique_ptr<QWidget> {
             auto window = std::make_unique<DatabaseHelpWindow>(folder.path());
             browser = window->browser;
             window->show();
             return window;
         }},
    };
    for (const auto& w : windows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(w.window) + ": " + c.text);
            fakes.shell->opened.clear();
            HelpBrowser* browser = nullptr;
            // A fresh window for each case, so every click starts from the start page with the
            // shell log empty.
            std::unique_ptr<QWidget> window = w.make(browser);
            const QUrl start = page(QString::fromLatin1(w.startPage));
            ASSERT_EQ(browser->source(), start);

            ASSERT_TRUE(clickText(browser, QString::fromLatin1(c.text)));

            // The expected shell calls: one URL open with no arguments for desktop links, none
            // otherwise.
            std::vector<FakeShell::Call> toDesktop;
            if (c.opens == Opens::Desktop)
                toDesktop.push_back({FakeShell::What::Url, QString::fromLatin1(c.href), {}});
            EXPECT_EQ(fakes.shell->opened, toDesktop);
            switch (c.opens) {
            case Opens::Desktop:
                EXPECT_EQ(browser->source(), start);
                EXPECT_TRUE(browser->toPlainText().startsWith("Start page"));
                break;
            case Opens::Inside: {
                const QString shows = QString::fromLatin1(c.shows);
                EXPECT_EQ(browser->source(),
                          shows.startsWith('#') ? start.resolved(QUrl(shows)) : page(shows));
                EXPECT_TRUE(browser->pageFound());
                break;
            }
            case Opens::NotFound:
                // The whole plain text must be exactly "page not found". It is shown in the
                // browser, not in a message box.
                EXPECT_EQ(browser->toPlainText(), "page not found");
                EXPECT_FALSE(browser->pageFound());
                break;
            }
            EXPECT_TRUE(fakes.boxes->shown.empty());
        }
    }
}

// After another page is reached and OK is pressed, showHelp must return to the start page.
TEST_F(HelpWindowsTest, HelpOpensOnTheStartPageAgainAfterOk) {
    writeStartPages(helpLink("other.htm", "Another help page"));
    ASSERT_TRUE(writeHelpPage(folder.path(), "other.htm", "Other page"));
    HelpWindow window(folder.path());
    window.showHelp();
    ASSERT_TRUE(clickText(window.browser, "Another help page"));
    ASSERT_EQ(window.browser->source(), page("other.htm"));

    QTest::mouseClick(window.okButton, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    window.showHelp();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.browser->source(), page("Help.htm"));
    EXPECT_TRUE(window.browser->toPlainText().startsWith("Start page"));
}

// Unlike the help window, the usage window does not reload on show. Closing and showing it again
// keeps the last page reached.
TEST_F(HelpWindowsTest, DatabaseUsageKeepsThePageTheUserReached) {
    writeStartPages(helpLink("other.htm", "Another help page"));
    ASSERT_TRUE(writeHelpPage(folder.path(), "other.htm", "Other page"));
    DatabaseHelpWindow window(folder.path());
    // Its page is opened when the window is made, not when it is shown.
    EXPECT_EQ(window.browser->source(), page("DBHelp.htm"));
    window.show();
    ASSERT_TRUE(clickText(window.browser, "Another help page"));
    // Closing only hides the window. The same object, with its browser, is shown again below.
    window.close();
    EXPECT_FALSE(window.isVisible());

    window.show();
    EXPECT_EQ(window.browser->source(), page("other.htm"));
    EXPECT_TRUE(window.browser->toPlainText().startsWith("Other page"));
}

// Both windows are opened with no pages written at all. Each must say so inside its browser and
// show no message box.
TEST_F(HelpWindowsTest, AMissingStartPageSaysSoInsideTheWindow) {
    HelpWindow help(folder.path());
    help.showHelp();
    DatabaseHelpWindow usage(folder.path());
    usage.show();
    EXPECT_EQ(help.browser->toPlainText(), "page not found");
    EXPECT_EQ(usage.browser->toPlainText(), "page not found");
    EXPECT_TRUE(fakes.boxes->shown.empty());

    // Once written, the page is there at the next opening.
    writeStartPages({});
    // OK hides the window, so the next showHelp is a fresh opening. It reads the file written just
    // above.
    QTest::mouseClick(help.okButton, Qt::LeftButton);
    help.showHelp();
    EXPECT_TRUE(help.browser->pageFound());
    // The page was written with no links, so its title line is its only text.
    EXPECT_EQ(help.browser->toPlainText(), "Start page");
}

TEST_F(HelpWindowsTest, HelpClosesOnlyWithOk) {
    writeStartPages({});
    HelpWindow window(folder.path());
    EXPECT_EQ(window.windowTitle(), "Pellucor PRO 2005 Help");
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window.isModal());
    // Equal minimum and maximum sizes fix the window's size.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());

    window.showHelp();
    // Escape must not close it, and OK is the only way to hide it.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.okButton->text(), "OK");
    QTest::mouseClick(window.okButton, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
}

// Both windows are checked before being shown, so they are placed when they are made.
TEST_F(HelpWindowsTest, BothWindowsAreCentredOnTheScreen) {
    HelpWindow help(folder.path());
    DatabaseHelpWindow usage(folder.path());
    const QRect screen(0, 0, fakes.screenFake->width(), fakes.screenFake->height());
    for (QWidget* window : {static_cast<QWidget*>(&help), static_cast<QWidget*>(&usage)}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        const QRect frame(window->pos(), window->size());
        // Allows one pixel, since halving an odd difference in size rounds.
        EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);
    }
    EXPECT_EQ(usage.windowTitle(), "Database Usage");
    // Unlike the help window, the usage window keeps its close box.
    EXPECT_TRUE(usage.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

} // namespace
} // namespace px
