#include "WorkspaceFixture.h"
#include "controls/DBComboBox.h"
#include "controls/DBEdit.h"
#include "workspace/Workspace.h"

#include <QInputMethodEvent>
#include <QTabWidget>
#include <QToolButton>

namespace px {
namespace {

class SavedForNextStartTest : public WorkspaceFixture {
protected:
    template <class T> static T* child(QWidget& w, const char* name) {
        T* found = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Text that reaches the box through an input method, as "李雷" typed on a CJK one.
    static void commitAtEnd(QLineEdit* box, const QString& text) {
        box->end(false);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
    }
    static void click(QWidget& w, const char* button) {
        child<QToolButton>(w, button)->click();
        QApplication::processEvents();
    }
};

// A salesperson records an account and a contact of it through the workspace; both are
// there, with the contact's copy of the account's address, after the program starts again.
TEST_F(SavedForNextStartTest, AccountAndContactTypedInTheWorkspaceAreThereAtTheNextStart) {
    open();
    {
        Workspace form(*data);
        form.choosePages(Workspace::AccountsPageIndex);
        form.show();
        click(form, "AccountsNewButton");
        typeAtEnd(child<QLineEdit>(form, "AccountNameEdit"), "Northwind Traders");
        typeAtEnd(child<QLineEdit>(form, "AccountCityEdit"), "Oslo");
        click(form, "AccountsSaveButton");

        form.choosePages(Workspace::PeoplePage, 0);
        click(form, "NewRecordButton");
        commitAtEnd(child<QLineEdit>(form, "NameEdit"), QStringLiteral("Zoë 李雷"));
        typeAtEnd(child<QLineEdit>(form, "DBEditHAStreet"), "1 Harbour Road");
        form.choosePages(Workspace::PeoplePage, 1); // Business info: the account list
        auto* company = child<DBComboBox>(form, "DBComboBox12");
        const int index = company->findText("Northwind Traders");
        ASSERT_GE(index, 0);
        company->setCurrentIndex(index);
        emit company->activated(index); // as the user's pick
        click(form, "SaveRecordButton");
        form.hide();
    }
    EXPECT_TRUE(fakes.boxes->shown.empty());
    data.reset();

    // The next start.
    data = std::make_unique<MainDataModule>();
    open();
    Workspace form(*data);
    form.choosePages(Workspace::PeoplePage, 0);
    form.show();
    EXPECT_EQ(child<QLineEdit>(form, "NameEdit")->text(), QStringLiteral("Zoë 李雷"));
    EXPECT_EQ(child<QLineEdit>(form, "DBEditHAStreet")->text(), "1 Harbour Road");
    EXPECT_EQ(data->PeopleCompanyDet->text("Company"), "Northwind Traders");
    EXPECT_EQ(data->PeopleCompanyDet->text("BACity"), "Oslo");
    form.choosePages(Workspace::AccountsPageIndex);
    EXPECT_EQ(child<QLineEdit>(form, "AccountNameEdit")->text(), "Northwind Traders");
    EXPECT_EQ(stored("People"), 1);
    EXPECT_EQ(stored("Accounts"), 1);
}

} // namespace
} // namespace px
