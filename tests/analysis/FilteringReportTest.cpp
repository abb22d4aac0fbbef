/*
 * Checks the filtering report template: A4 portrait page, margins, and the title, date and memo
 * styles. The printed lines are the title, the time from the fake clock in month/day/year 12-hour
 * form, and then exactly the text given to the constructor. The second test writes the report as a
 * PDF and reads it back with pdftotext.
 */
#include "analysis/FilteringReport.h"

#include "platform/doubles/FakePlatform.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace px {
namespace {

TEST(FReportTemplate, IsLaidOutOnA4WithTheTitleTheDateAndTheMemo) {
    // The fake platform stays in place for the scope, so the clock and the other platform services
    // are the fakes.
    ScopedFakePlatform fakes;
    fakes.clockFake->current = QDateTime(QDate(2026, 1, 2), QTime(15, 4, 5));
    const QStringList text{
        "", "Filters used: [Gender: Male]", "", "Filtering result number 1", "Name: Ann Lee", ""};
    FilteringReport report(text);
    EXPECT_EQ(report.objectName(), "FReport");
    EXPECT_EQ(report.report().paper, QPageSize::A4);
    EXPECT_EQ(report.report().orientation, QPageLayout::Portrait);
    EXPECT_EQ(report.report().margins, QMarginsF(5, 5, 5, 5));
    EXPECT_EQ(report.titleLabel().caption, "Filtering Report");
    EXPECT_EQ(report.titleLabel().style.pointSize, 18);
    EXPECT_TRUE(report.titleLabel().style.bold && report.titleLabel().style.italic);
    EXPECT_EQ(report.titleLabel().style.alignment, Qt::AlignHCenter);
    EXPECT_EQ(report.dateLabel().style.alignment, Qt::AlignRight);
    EXPECT_EQ(report.dateLabel().style.pointSize, 10);
    EXPECT_EQ(report.memo().style.pointSize, 10);

    EXPECT_EQ(report.dateLabel().caption, "1/2/2026, 3:04:05 PM");
    EXPECT_EQ(report.printedLines(),
              QStringList({"Filtering Report", "1/2/2026, 3:04:05 PM"}) + text);
    // Another report holds its own text only.
    FilteringReport again({"", "x", ""});
    EXPECT_EQ(again.printedLines().mid(2), QStringList({"", "x", ""}));
}

TEST(FReportTemplate, WritesAPdfWithTheFilteringText) {
    ScopedFakePlatform fakes;
    QTemporaryDir dir;
    const QString path = dir.filePath("filtering.pdf");
    FilteringReport report({"", "Filters used: [Industry: Law]", "", "Filtering result number 1",
                            "Name: Ann Lee", "Email: ann@acme.com", ""});
    ASSERT_TRUE(report.report().writePdf(path));
    QProcess process;
    // "-layout" keeps lines apart, and "-" sends the extracted text to standard output; the wait
    // allows up to 30 seconds.
    process.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0);
    const QString printed = QString::fromUtf8(process.readAllStandardOutput());
    QStringList lines;
    // Layout output pads lines and adds blank ones, so each line is trimmed and the empty ones are
    // dropped before comparing.
    for (const QString& line : printed.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    // This test leaves the clock unset, so the expected time line is the fake platform's default.
    EXPECT_EQ(lines, QStringList({"Filtering Report", "3/14/2026, 9:00:00 AM",
                                  "Filters used: [Industry: Law]", "Filtering result number 1",
                                  "Name: Ann Lee", "Email: ann@acme.com"}));
}

} // namespace
} // namespace px
