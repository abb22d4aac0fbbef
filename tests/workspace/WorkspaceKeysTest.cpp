/*
 * Tests how the shown workspace reacts to keys and the mouse wheel. Return or keypad Enter in an
 * Accounts box must open and close nothing. No push button may be a default button. The web-page
 * button must still open the account's address. The page-stepping keys and the wheel must stay on
 * the two tabbed pages. Esc must keep the window and its pending edit. Each test starts from
 * showAccounts, which inserts one account with a web page and shows the workspace on Accounts as
 * the active window. The shell fake's list of opened targets shows whether anything was opened.
 */
#include "WorkspaceFixture.h"
#include "workspace/AccountsPage.h"
#include "workspace/Workspace.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

namespace px {
namespace {

// Enter and Esc pressed where the user types, on the shown workspace.
class WorkspaceKeysTest : public WorkspaceFixture {
protected:
    // Built by showAccounts after open(), so the pages bind to an open data module.
    std::unique_ptr<Workspace> form;

    void showAccounts() {
        db.exec("INSERT INTO Accounts (AccountName, AccountWebPage, Comments) VALUES "
                "('Acme', 'http://acme.example/', 'Key customer')");
        open();
        form = std::make_unique<Workspace>(*data);
        form->choosePages(Workspace::AccountsPageIndex);
        form->show();
        // Makes the workspace the active window, so setFocus gives its boxes real keyboard focus
        // and QApplication::focusWidget reports them.
        QApplication::setActiveWindow(form.get());
    }
    QLineEdit* box(const char* name) {
        // Lookup by object name; a missing box records a failure naming it and returns null, so
        // callers assert before use.
        auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
};

// Each row pairs a box with the main Return key or with keypad Enter, which Qt reports with
// KeypadModifier; the web page box, whose text is an address, is tried with both.
TEST_F(WorkspaceKeysTest, EnterInAnAccountsBoxOpensNothing) {
    const struct {
        const char* box;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"Edit2", Qt::Key_Return, Qt::NoModifier},
        {"AccountNameEdit", Qt::Key_Return, Qt::NoModifier},
        {"AccountWebPageEdit", Qt::Key_Return, Qt::NoModifier},
        {"AccountWebPageEdit", Qt::Key_Enter, Qt::KeypadModifier},
        {"CommentsEdit", Qt::Key_Enter, Qt::KeypadModifier},
        {"AccountCityEdit", Qt::Key_Return, Qt::NoModifier},
    };
    showAccounts();
    for (const auto& c : cases) {
        QLineEdit* edit = box(c.box);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClick(edit, c.key, c.modifiers);
        // The list is cleared after each case, so a failure in one box does not carry into the
        // next.
        EXPECT_TRUE(fakes.shell->opened.empty()) << c.box;
        EXPECT_TRUE(form->isVisible()) << c.box;
        fakes.shell->opened.clear();
    }
}

// autoDefault is checked as well as isDefault, because a Qt push button with autoDefault set can
// become the default when it has focus.
TEST_F(WorkspaceKeysTest, NoPushButtonOfTheShownWorkspaceIsADefaultButton) {
    showAccounts();
    const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QPushButton* button : buttons) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
}

TEST_F(WorkspaceKeysTest, GoToUrlStillOpensTheWebSiteWhenClicked) {
    showAccounts();
    // Clicking the button itself must still hand the account's stored address to the shell exactly
    // once.
    QTest::mouseClick(form->accountsPage()->goToUrlButton, Qt::LeftButton);
    ASSERT_EQ(fakes.shell->opened.size(), 1u);
    EXPECT_EQ(fakes.shell->opened[0].target, "http://acme.example/");
}

// Only Contacts and Accounts have a tab: the keys that step through the pages, pressed
// wherever the focus is, go between those two and never to a page without a tab, nor
// does the wheel turned over the tabs.
TEST_F(WorkspaceKeysTest, NoKeyLeadsToAPageWithoutATab) {
    const struct {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int fromAccounts; // the page the first press leads to from Accounts
    } cases[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, Workspace::PeoplePage},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
         Workspace::PeoplePage},
        {"Ctrl+Shift+Tab as Tab", Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier,
         Workspace::PeoplePage},
        {"Ctrl+PgDown", Qt::Key_PageDown, Qt::ControlModifier, Workspace::AccountsPageIndex},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, Workspace::AccountsPageIndex},
        {"Alt+Right", Qt::Key_Right, Qt::AltModifier, Workspace::AccountsPageIndex},
        {"Alt+Left", Qt::Key_Left, Qt::AltModifier, Workspace::AccountsPageIndex},
    };
    // The two pages with a visible tab; after every press the current page must be one of these.
    const QSet<int> tabbed{Workspace::PeoplePage, Workspace::AccountsPageIndex};
    showAccounts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each key combination restarts on Accounts with focus in Edit2, so its first press is
        // measured from the same place.
        form->choosePages(Workspace::AccountsPageIndex);
        box("Edit2")->setFocus();
        // Eight presses are more than the seven pages, so a key that stepped through the hidden
        // pages would have to land on one of them.
        for (int press = 0; press < 8; ++press) {
            QWidget* target = QApplication::focusWidget();
            // The key goes to whatever holds focus, falling back to the window when nothing does.
            QTest::keyClick(target ? target : form.get(), c.key, c.modifiers);
            const int page = form->pageTabs->currentIndex();
            EXPECT_TRUE(tabbed.contains(page)) << "press " << press << ": page " << page;
            if (press == 0) {
                // From Accounts, the tab-stepping keys lead to Contacts, while Ctrl+PgUp/PgDown
                // and Alt+arrows leave the page where it is.
                EXPECT_EQ(page, c.fromAccounts);
            }
        }
    }
    QTabBar* tabs = form->pageTabs->tabBar();
    // A delta of 120 is one wheel notch in Qt; the sequence turns both ways and past each end, and
    // each event is aimed at the current tab's centre on the bar.
    for (int turn : {-120, 120, 120, 120, -120, -120, -120, -120}) {
        const QPoint at = tabs->tabRect(form->pageTabs->currentIndex()).center();
        QWheelEvent wheel(at, tabs->mapToGlobal(at), {}, QPoint(0, turn), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(tabs, &wheel);
        EXPECT_TRUE(tabbed.contains(form->pageTabs->currentIndex())) << "turn " << turn;
    }
}

TEST_F(WorkspaceKeysTest, EscLeavesTheWorkspaceOpenWithItsPendingEdit) {
    showAccounts();
    QLineEdit* name = box("AccountNameEdit");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // Moves the cursor to the end without selecting, so " Ltd" is appended to Acme.
    name->end(false);
    QTest::keyClicks(name, " Ltd");
    // Esc after the typing must neither close the window nor discard the buffered text.
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(data->AccountsTable->state(), DataSetState::Edit);
    EXPECT_EQ(name->text(), "Acme Ltd");
    // The close box still closes it, and the edit still stays pending.
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(data->AccountsTable->state(), DataSetState::Edit);
}

} // namespace
} // namespace px
