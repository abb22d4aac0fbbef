#pragma once

#include "RecordingViewer.h"
#include "TestDatabase.h"
#include "data/MainDataModule.h"
#include "platform/doubles/FakePlatform.h"
#include "reports/Report.h"
#include "reports/ReportViewer.h"

#include <QProcess>
#include <QRegularExpression>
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
    std::unique_ptr<TMainDataModule> data = std::make_unique<TMainDataModule>();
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

// The text of a PDF file as pdftotext lays it out, pages separated by form feeds.
inline QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QStringList words(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Whether the words of the lines, taken in order, all appear in the text in that order.
inline ::testing::AssertionResult wordsInOrder(const QStringList& lines, const QString& text) {
    const QStringList found = words(text);
    qsizetype at = 0;
    for (const QString& line : lines) {
        for (const QString& word : words(line)) {
            const qsizetype next = found.indexOf(word, at);
            if (next < 0)
                return ::testing::AssertionFailure()
                       << "\"" << word.toStdString() << "\" of \"" << line.toStdString()
                       << "\" is missing after word " << at << " of the PDF text";
            at = next + 1;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace px
