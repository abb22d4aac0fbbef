#include "WorkspaceFixture.h"
#include "workspace/AccountsPage.h"
#include "workspace/Workspace.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace px {
namespace {

// Enter and Esc pressed where the user types, on the shown workspace.
class WorkspaceKeysTest : public WorkspaceFixture {
protected:
    std::unique_ptr<Workspace> form;

    void showAccounts() {
        db.exec("INSERT INTO Accounts (AccountName, AccountWebPage, Comments) VALUES "
                "('Acme', 'http://acme.example/', 'Key customer')");
        open();
        form = std::make_unique<Workspace>(*data);
        form->choosePages(Workspace::AccountsPageIndex);
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    QLineEdit* box(const char* name) {
        auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
};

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
        EXPECT_TRUE(fakes.shell->opened.empty()) << c.box;
        EXPECT_TRUE(form->isVisible()) << c.box;
        fakes.shell->opened.clear();
    }
}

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
    QTest::mouseClick(form->accountsPage()->goToUrlButton, Qt::LeftButton);
    ASSERT_EQ(fakes.shell->opened.size(), 1u);
    EXPECT_EQ(fakes.shell->opened[0].target, "http://acme.example/");
}

TEST_F(WorkspaceKeysTest, EscLeavesTheWorkspaceOpenWithItsPendingEdit) {
    showAccounts();
    QLineEdit* name = box("AccountNameEdit");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->end(false);
    QTest::keyClicks(name, " Ltd");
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
