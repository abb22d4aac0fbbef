#pragma once

#include "ModalWindows.h"
#include "TestDatabase.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace px {

// A fresh database and an open data module, with a fake of every platform service.
// Rows are added with db.exec before open().
class WorkspaceFixture : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    std::unique_ptr<MainDataModule> data = std::make_unique<MainDataModule>();

    void open() { openDataModule(*data, db); }

    void addAccounts(const QStringList& names) {
        for (const QString& name : names)
            db.insert("Accounts", {{"AccountName", name}});
    }

    int stored(const char* table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }

    // Types after the text the box already shows, as a user who clicked at its end.
    static void typeAtEnd(QLineEdit* box, const QString& text) {
        box->end(false);
        QTest::keyClicks(box, text);
    }
};

} // namespace px
