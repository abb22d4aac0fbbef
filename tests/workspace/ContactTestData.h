#pragma once

#include "TestDatabase.h"
#include "data/DataSet.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"
#include "workspace/ContactsPage.h"
#include "workspace/RecordToolBar.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace px {

// A fresh database holding the one company of a new file, rows added by the test, and
// a data module opened over it.
class ContactDataTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    std::unique_ptr<MainDataModule> dm;

    qint64 firstCompany() { return db.scalar("SELECT MIN(CompanyID) FROM Companies").toLongLong(); }

    // Rows are added before open(): the data sets read them when they open.
    void addContact(const QString& name, QVariantMap fields = {}) {
        fields.insert(QStringLiteral("Name"), name);
        if (!fields.contains(QStringLiteral("CompanyID")))
            fields.insert(QStringLiteral("CompanyID"), firstCompany());
        db.insert(QStringLiteral("People"), fields);
    }
    void addAccount(const QString& name, QVariantMap fields = {}) {
        fields.insert(QStringLiteral("AccountName"), name);
        db.insert(QStringLiteral("Accounts"), fields);
    }
    // What the file holds for the contact of that name.
    QVariant stored(const QString& name, const QString& field) {
        return db.scalar(QStringLiteral("SELECT %1 FROM People WHERE Name = ?").arg(field), {name});
    }

    void open() {
        dm = std::make_unique<MainDataModule>();
        openDataModule(*dm, db);
    }
    DataSet& people() { return *dm->PeopleCompanyDet; }
    DataSet& accounts() { return *dm->AccountsTable; }
    DataSet& companies() { return *dm->CompaniesTable; }
};

// The Contacts page over that module, shown and active so that the focus can be
// followed.
class ContactPageTest : public ContactDataTest {
protected:
    std::unique_ptr<ContactsPage> page;

    void openPage() {
        open();
        page = std::make_unique<ContactsPage>(*dm);
        page->resize(370, 640);
        page->show();
        QApplication::setActiveWindow(page.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }
    void TearDown() override { page.reset(); }

    template <class Widget> Widget* child(const QString& name) {
        auto* widget = page->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    void click(RecordToolBar::Button button) { page->toolBar->button(button)->click(); }
    QString current() { return people().text(QStringLiteral("Name")); }
    QWidget* focused() { return QApplication::focusWidget(); }
};

} // namespace px
