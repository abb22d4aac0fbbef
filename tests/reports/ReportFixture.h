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

    // Rows are added before open(): the data sets read them when they open.
    void addRow(const QString& table, const QVariantMap& fields) {
        QStringList marks;
        for (qsizetype i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, fields.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                fields.values());
    }

    void open() {
        data->MainADOConnection.setConnectionString(db.connectionString());
        data->MainADOConnection.open();
        data->OpenDataSets(true);
    }

    QString outputPath(const QString& name) const { return outputs.filePath(name); }
};

} // namespace px
