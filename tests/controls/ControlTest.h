#pragma once

#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "platform/doubles/FakePlatform.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace px {

// A fresh database with a few contacts, a People data set over it and a window to put
// the controls in.
class ControlTest : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    Connection connection;
    std::unique_ptr<DataSet> people;
    std::unique_ptr<DataSource> source;
    QWidget window;

    void SetUp() override {
        openConnection(connection, db);
        people = std::make_unique<DataSet>("PeopleTable", connection, "People");
        source = std::make_unique<DataSource>("PeopleDS", people.get());
    }
    void TearDown() override {
        // The controls go before the data set they follow.
        qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    }
    void addPerson(const QString& name, const QVariantList& more = {},
                   const QString& moreFields = {}) {
        QVariantMap row{{"CompanyID", 1}, {"Name", name}};
        const QStringList names = moreFields.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < names.size(); ++i)
            row.insert(names[i].trimmed(), more.value(i));
        db.insert("People", row);
    }
    // Shows the window and makes it the active one, so that focus moves and key
    // presses reach the controls.
    void showWindow() {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace px
