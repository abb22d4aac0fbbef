#pragma once

#include "PdfText.h"
#include "RecordingViewer.h"
#include "TestDatabase.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"
#include "reports/Report.h"
#include "reports/ReportViewer.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace px {

// A fresh database with the one company of a new file, rows added by the test, and a
// data module opened over it; a fake of every platform service.
class ReportFixture : public ::testing::Test {
protected:
    ScopedFakePlatform fakes;
    TestDatabase db;
    std::unique_ptr<MainDataModule> data = std::make_unique<MainDataModule>();
    QTemporaryDir outputs;

    qint64 firstCompany() { return db.scalar("SELECT MIN(CompanyID) FROM Companies").toLongLong(); }

    // Rows are added before open(): the data sets read them when they open. A short name
    // for db.insert, which the report tests' long rows read better with.
    qint64 addRow(const QString& table, const QVariantMap& fields) {
        return db.insert(table, fields);
    }

    void open() { openDataModule(*data, db); }

    QString outputPath(const QString& name) const { return outputs.filePath(name); }
};

} // namespace px
