#pragma once

// Reading back what a report wrote as PDF, with poppler's pdftotext.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace px {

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
