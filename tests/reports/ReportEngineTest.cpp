/*
 * Tests the report engine. A Report holds title, page header, page footer, summary and nested
 * detail bands made of rows, and each row places items at a Span. layOut() turns a Report into a
 * ReportDocument of pages, where each page carries positioned runs (text, rule, chart) and plain
 * printed lines. The tests check wrapping, page breaks, bands that move whole to the next page,
 * detail sections walking data sets, pie charts, and paper and margins in written PDFs (read back
 * with pdfinfo and pdftotext). They also check the Qt preview window and PagedReport, which lays
 * out pages only when they are asked for, as preview and range printing do.
 */
#include "ModalWindows.h"
#include "ReportFixture.h"
#include "data/DataSet.h"
#include "reports/ReportPreview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QTest>
#include <QToolBar>
#include <cmath>

namespace px {

namespace {

// Only the size and boldness are set; every other TextStyle field keeps its default.
TextStyle sized(qreal points, bool bold = false) {
    TextStyle style;
    style.pointSize = points;
    style.bold = bold;
    return style;
}

// Collects the text runs in page order and drops rule and chart runs, so tests can index texts
// directly.
std::vector<TextRun> textRuns(const ReportPage& page) {
    std::vector<TextRun> runs;
    for (const PageRun& run : page.runs)
        if (const auto* text = std::get_if<TextRun>(&run))
            runs.push_back(*text);
    return runs;
}

// Removing all whitespace lets wrapped pieces be compared with the original text, wherever the
// breaks dropped or kept spaces.
QString withoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// A page header and a page footer that says which page it is on.
void addPageNumbers(Report& report) {
    report.pageHeader.addRow().add<LabelItem>(Span{}, QStringLiteral("Running header"));
    // The footer text is computed from PrintContext for each page, so it reads "Page 3 of 9"-style
    // and needs the total page count when any page is printed.
    report.pageFooter.addRow().add<ComputedTextItem>(Span{}, [](const PrintContext& c) {
        return QStringLiteral("Page %1 of %2").arg(c.page).arg(c.pageCount);
    });
}

// A page as text, every run with its place and look, then its printed lines: two
// pages are the same when these are.
QStringList pageContents(const ReportPage& page) {
    QStringList contents;
    // Coordinates are written with 17 significant digits, so two pages compare equal only when
    // their geometry matches exactly, not just to display precision.
    auto rect = [](const QRectF& r) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(r.x(), 0, 'g', 17)
            .arg(r.y(), 0, 'g', 17)
            .arg(r.width(), 0, 'g', 17)
            .arg(r.height(), 0, 'g', 17);
    };
    for (const PageRun& run : page.runs) {
        if (const auto* text = std::get_if<TextRun>(&run))
            contents << QStringLiteral("text %1 %2 %3%4 |%5|")
                            .arg(rect(text->rect))
                            .arg(text->style.pointSize)
                            .arg(text->style.bold)
                            .arg(text->style.italic)
                            .arg(text->text);
        else if (const auto* rule = std::get_if<RuleRun>(&run))
            contents << QStringLiteral("rule %1 %2")
                            .arg(rect(QRectF(rule->line.p1(), rule->line.p2())))
                            .arg(rule->width);
        else if (const auto* chart = std::get_if<ChartRun>(&run))
            contents << QStringLiteral("chart %1 %2").arg(rect(chart->rect), chart->chart.title);
    }
    // The printed lines follow the runs, so a difference in either one makes the pages unequal.
    for (const QString& line : page.lines)
        contents << QStringLiteral("line |%1|").arg(line);
    return contents;
}

// Many pages of a memo: short lines, blank ones, lines wider than the page, lines with
// breaks of their own, in a column beside a larger label; a summary after it.
void addLongMemo(Report& report, int lineCount) {
    report.margins = QMarginsF(5, 5, 5, 5);
    addPageNumbers(report);
    ReportRow& row = report.title.addRow(2);
    row.add<LabelItem>(Span{0, 30}, QStringLiteral("Filtering"), sized(14, true));
    MemoItem& memo = row.add<MemoItem>(Span{35, 0}, sized(10));
    // i % 7 picks the kind of line. For example, i = 9 gives case 2 with "word9 " repeated 10
    // times (9 % 40 + 1), and i = 298 gives case 4 with 298 Ws, far wider than the memo column.
    for (int i = 0; i < lineCount; ++i) {
        switch (i % 7) {
        case 0:
            memo.lines << QString();
            break;
        case 1:
            memo.lines << QStringLiteral("Name: contact %1").arg(i);
            break;
        case 2:
            // arg replaces every %1 in the repeated text, so each copy carries the same number.
            memo.lines << QStringLiteral("word%1 ").repeated(i % 40 + 1).arg(i);
            break;
        case 3:
            // Carries its own CRLF and LF breaks inside a single memo line.
            memo.lines << QStringLiteral("first\r\nsecond %1\nthird").arg(i);
            break;
        case 4:
            memo.lines << QString(i % 300, QLatin1Char('W'));
            break;
        case 5:
            memo.lines << QStringLiteral("trailing blanks %1     ").arg(i);
            break;
        default:
            memo.lines << QStringLiteral("Filtering result number %1").arg(i);
        }
    }
    // The summary comes after the memo, so it lands on the last page after all the continuation
    // pages.
    report.summary.addRow(3).add<HeadingItem>(Span{}, QStringLiteral("End of the report"));
}

} // namespace

class ReportEngineTest : public ReportFixture {};

TEST_F(ReportEngineTest, LongTextWrapsWithinItsWidthAndPrintsAllOfIt) {
    QStringList sentence;
    for (int i = 0; i < 60; ++i)
        sentence << QStringLiteral("word%1").arg(i);
    // 120 letters with no space must be broken inside the word to fit the 50-unit span.
    sentence << QString(120, QLatin1Char('x')); // wider than the item: broken inside
    const QString text = sentence.join(QLatin1Char(' '));

    Report report(QStringLiteral("Wrapping"));
    const Span span{20, 50};
    report.title.addRow().add<LabelItem>(span, text, sized(10));
    report.title.addRow().add<LabelItem>(Span{}, QStringLiteral("After"));
    const ReportDocument document = report.layOut();

    ASSERT_EQ(document.pages.size(), 1u);
    const std::vector<TextRun> runs = textRuns(document.pages[0]);
    ASSERT_GT(runs.size(), 3u);
    QString printed;
    const QSizeF content = report.contentSize();
    // Stops before the last run, which is the "After" label rather than a wrapped piece.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        const TextRun& run = runs[i];
        printed += run.text;
        EXPECT_DOUBLE_EQ(run.rect.left(), span.left);
        EXPECT_DOUBLE_EQ(run.rect.width(), span.width);
        // Each wrapped piece must measure no wider than the span, with a 1e-6 tolerance for
        // floating-point rounding.
        EXPECT_LE(textWidth(run.text, run.style), span.width + 1e-6) << run.text.toStdString();
        EXPECT_LE(run.rect.bottom(), content.height());
        if (i > 0) {
            // Each piece starts at or below the bottom of the previous one, so wrapped lines never
            // overlap.
            EXPECT_GE(run.rect.top(), runs[i - 1].rect.bottom() - 1e-6);
        }
    }
    EXPECT_EQ(withoutBlanks(printed), withoutBlanks(text));
    // The row grew: what follows starts below its last line.
    EXPECT_EQ(runs.back().text, QStringLiteral("After"));
    EXPECT_GE(runs.back().rect.top(), runs[runs.size() - 2].rect.bottom() - 1e-6);
    // document.lines keeps the unwrapped text as one line, even though it was drawn as many runs.
    EXPECT_EQ(document.lines, QStringList({text, QStringLiteral("After")}));
}

TEST_F(ReportEngineTest, MemoLongerThanAPageGoesOnOverPagesWithHeaderAndFooterOnEach) {
    Report report(QStringLiteral("Memo"));
    report.margins = QMarginsF(5, 5, 5, 5);
    addPageNumbers(report);
    const TextStyle style = sized(10);
    MemoItem& memo = report.title.addRow().add<MemoItem>(Span{}, style);
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Memo line %1").arg(i);
    memo.setLines(lines);

    const ReportDocument document = report.layOut();

    // The body is the content height minus one line each for the header and the footer. The 1e-9
    // guards floor against a quotient such as 59.9999999, and the page count is a ceiling
    // division: with perPage at 60, 150 lines need 3 pages.
    const qreal body = report.contentSize().height() - 2 * lineHeight(style);
    const int perPage = int(std::floor(body / lineHeight(style) + 1e-9));
    const int pages = (150 + perPage - 1) / perPage;
    ASSERT_GE(pages, 2);
    ASSERT_EQ(int(document.pages.size()), pages);
    QStringList memoPrinted;
    for (int p = 0; p < pages; ++p) {
        const ReportPage& page = document.pages[size_t(p)];
        ASSERT_GE(page.lines.size(), 2);
        EXPECT_EQ(page.lines.front(), QStringLiteral("Running header"));
        EXPECT_EQ(page.lines.back(), QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages));
        // The lines between the header and the footer are this page's memo lines, and together
        // they must rebuild the memo in order.
        memoPrinted << page.lines.mid(1, page.lines.size() - 2);
        const std::vector<TextRun> runs = textRuns(page);
        // The last run is the footer. Every run between the header and the footer must end above
        // the footer's top.
        const qreal footerTop = runs.back().rect.top();
        for (size_t i = 1; i + 1 < runs.size(); ++i)
            EXPECT_LE(runs[i].rect.bottom(), footerTop + 1e-6) << runs[i].text.toStdString();
    }
    EXPECT_EQ(memoPrinted, lines);

    // The PDF file holds as many pages, each with its footer.
    const QString path = outputPath(QStringLiteral("memo.pdf"));
    ASSERT_TRUE(report.writePdf(path));
    // Pages are split on form feeds, and SkipEmptyParts drops the empty piece after the last one.
    const QStringList pdfPages = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(int(pdfPages.size()), pages);
    for (int p = 0; p < pages; ++p) {
        EXPECT_TRUE(pdfPages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)));
        EXPECT_TRUE(wordsInOrder(document.pages[size_t(p)].lines, pdfPages[p]));
    }
}

TEST_F(ReportEngineTest, BandThatDoesNotFitMovesWholeToTheNextPage) {
    Report report(QStringLiteral("Bands"));
    const TextStyle style = sized(10);
    const qreal line = lineHeight(style);
    const int room = int(std::floor(report.contentSize().height() / line + 1e-9));
    MemoItem& memo = report.title.addRow().add<MemoItem>(Span{}, style);
    // Leaves room for only two more lines, so the three-line summary cannot fit under the memo.
    for (int i = 0; i < room - 2; ++i)
        memo.lines << QStringLiteral("filler");
    for (const char* text : {"Summary one", "Summary two", "Summary three"})
        report.summary.addRow().add<LabelItem>(Span{}, QString::fromLatin1(text), style);

    const ReportDocument document = report.layOut();

    ASSERT_EQ(document.pages.size(), 2u);
    EXPECT_FALSE(document.pages[0].lines.contains(QStringLiteral("Summary one")));
    // The whole summary moves to page 2 rather than splitting two lines and one, and it starts at
    // the top of the content area (0).
    EXPECT_EQ(document.pages[1].lines,
              QStringList({"Summary one", "Summary two", "Summary three"}));
    EXPECT_DOUBLE_EQ(textRuns(document.pages[1]).front().rect.top(), 0);
}

TEST_F(ReportEngineTest, ReportWithNoRowsPrintsItsTitleAndFooter) {
    open();
    ASSERT_TRUE(data->ProjectsDetail->isEmpty());
    // The detail set is empty both times. printWhenEmpty decides only whether the section's
    // "Projects" header prints.
    for (const bool printWhenEmpty : {false, true}) {
        Report report(QStringLiteral("Empty"));
        report.title.addRow().add<LabelItem>(Span{}, QStringLiteral("Companies"));
        addPageNumbers(report);
        DetailSection& projects = report.addDetail(data->ProjectsDetail.get());
        projects.printWhenEmpty = printWhenEmpty;
        projects.header.addRow().add<LabelItem>(Span{}, QStringLiteral("Projects"));
        projects.detail.addRow().add<DBTextItem>(Span{}, *data->ProjectsDetail,
                                                 QStringLiteral("Name"));
        QStringList expected = {"Running header", "Companies"};
        if (printWhenEmpty)
            expected << QStringLiteral("Projects");
        expected << QStringLiteral("Page 1 of 1");
        EXPECT_EQ(report.printedLines(), expected) << "print when empty: " << printWhenEmpty;
    }
}

// Alpha has two subprojects, Beta none and Gamma one. Beta prints no "Subprojects" header because
// that empty child section has no printWhenEmpty. The outermost section has no data set and prints
// once, so the detail count in the footer is 1.
TEST_F(ReportEngineTest, DetailBandPrintsOncePerRowWithItsNestedDetails) {
    const qint64 company = firstCompany();
    const QStringList projects = {"Alpha", "Beta", "Gamma"};
    for (const QString& name : projects)
        addRow("Projects", {{"CompanyID", company}, {"Name", name}});
    const auto projectId = [&](const char* name) {
        // Looks up each project's id by name, so the subprojects are linked to the rows just
        // inserted.
        return db.scalar("SELECT ProjectID FROM Projects WHERE Name = ?",
                         {QString::fromLatin1(name)});
    };
    addRow("SubProjects", {{"ProjectID", projectId("Alpha")}, {"Name", "A-one"}});
    addRow("SubProjects", {{"ProjectID", projectId("Alpha")}, {"Name", "A-two"}});
    addRow("SubProjects", {{"ProjectID", projectId("Gamma")}, {"Name", "G-one"}});
    open();

    Report report(QStringLiteral("Companies"));
    report.title.addRow().add<DBTextItem>(Span{}, *data->CompaniesTable, QStringLiteral("Name"));
    report.pageFooter.addRow().add<ComputedTextItem>(Span{}, [](const PrintContext& c) {
        return QStringLiteral("Details printed: %1").arg(c.detailNumber);
    });
    DetailSection& company_ = report.addDetail(nullptr);
    company_.detail.addRow().add<LabelItem>(Span{}, QStringLiteral("Company details"));
    DetailSection& project = company_.addChild(data->ProjectsDetail.get());
    project.header.addRow().add<LabelItem>(Span{}, QStringLiteral("Projects"));
    ReportRow& projectRow = project.detail.addRow();
    projectRow.add<LabelItem>(Span{0, 30}, QStringLiteral("Name"), sized(10, true));
    projectRow.add<DBTextItem>(Span{30, 0}, *data->ProjectsDetail, QStringLiteral("Name"));
    DetailSection& sub = project.addChild(data->SubProjectsDetail.get());
    sub.header.addRow().add<LabelItem>(Span{10, 0}, QStringLiteral("Subprojects"));
    sub.detail.addRow().add<DBTextItem>(Span{10, 0}, *data->SubProjectsDetail,
                                        QStringLiteral("Name"));

    // "Name Alpha" shows that a row's item texts are joined with a single space.
    EXPECT_EQ(report.printedLines(),
              QStringList({"My company", "Company details", "Projects", "Name Alpha", "Subprojects",
                           "A-one", "A-two", "Name Beta", "Name Gamma", "Subprojects", "G-one",
                           "Details printed: 1"}));
    // The walk leaves the data sets on the last rows it printed.
    EXPECT_EQ(data->ProjectsDetail->text(QStringLiteral("Name")), QStringLiteral("Gamma"));
    EXPECT_EQ(data->SubProjectsDetail->text(QStringLiteral("Name")), QStringLiteral("G-one"));
}

TEST_F(ReportEngineTest, DetailNumberCountsTheRowsOfTheOutermostSection) {
    for (const char* name : {"One", "Two", "Three"})
        addRow("Projects", {{"CompanyID", firstCompany()}, {"Name", name}});
    open();
    Report report(QStringLiteral("Count"));
    report.pageFooter.addRow().add<ComputedTextItem>(Span{}, [](const PrintContext& c) {
        return QStringLiteral("%1 printed").arg(c.detailNumber);
    });
    report.addDetail(data->ProjectsDetail.get())
        .detail.addRow()
        .add<DBTextItem>(Span{}, *data->ProjectsDetail, QStringLiteral("Name"));
    // The footer counts the three rows of the outermost detail section.
    EXPECT_EQ(report.printedLines(), QStringList({"One", "Two", "Three", "3 printed"}));
}

TEST_F(ReportEngineTest, RowJoinsTheNonEmptyTextsOfItsItems) {
    addRow("Accounts", {{"AccountName", "Acme"}, {"AccountCity", "Springfield"}});
    open();
    Report report(QStringLiteral("Row"));
    ReportRow& row = report.title.addRow();
    for (const char* field : {"AccountCity", "AccountState", "AccountCountry"})
        row.add<DBTextItem>(Span{qreal(row.items.size()) * 40, 38}, *data->AccountsTable,
                            QString::fromLatin1(field));
    ReportRow& empty = report.title.addRow();
    empty.add<DBTextItem>(Span{}, *data->AccountsTable, QStringLiteral("AccountState"));
    // A row whose only item is empty still prints, as an empty line.
    EXPECT_EQ(report.printedLines(), QStringList({"Springfield", ""}));
}

TEST_F(ReportEngineTest, PieChartPrintsOneLinePerSliceAndDrawsItsMarks) {
    addRow("People", {{"CompanyID", firstCompany()}, {"Name", "Alice Brown"}});
    addRow("People", {{"CompanyID", firstCompany()}, {"Name", "Bob Stone"}});
    open();
    Report report(QStringLiteral("Chart"));
    report.summary.addRow().add<LabelItem>(Span{}, QStringLiteral("Summary"));
    // The slice values are 12.5, 22.5 and 32.5, which total 67.5. Alice's share is 12.5 / 67.5 =
    // 18.5%, printed as "19%" with no decimals; Bob's is 33.3% and Carl's is 48.1%.
    PieChartItem& chart = report.summary.addRow(2).add<PieChartItem>(Span{20, 120}, 80.0);
    // The slices are read when the report is laid out, not when it is built.
    DataSet& people = *data->PeopleCompanyDet;
    chart.sliceSource = [&people] {
        std::vector<PieSlice> slices;
        for (int i = 0; i < people.recordCount(); ++i)
            slices.push_back({people.displayTextAt(i, QStringLiteral("Name")), 10.0 * (i + 1) + 2.5,
                              QColor(0, 128, 0)});
        return slices;
    };
    chart.markText = [](const PieSlice& slice, double percent) {
        return slice.label + QStringLiteral(" (%1%)").arg(percent, 0, 'f', 0);
    };
    chart.title = QStringLiteral("Weights");
    chart.legendVisible = true;
    chart.legendText = [](const PieSlice& slice, double) { return "Key " + slice.label; };
    // Carl is added after sliceSource is set and before layout, so his slice appearing proves the
    // slices are read at layout time.
    addRow("People", {{"CompanyID", firstCompany()}, {"Name", "Carl Mint"}});
    people.refresh();

    const ReportDocument document = report.layOut();
    EXPECT_EQ(document.lines,
              QStringList({"Summary", "Alice Brown: 12.5", "Bob Stone: 22.5", "Carl Mint: 32.5"}));
    // The chart is the last run on the page. Its rect takes the span's left (20) and width (120)
    // and the height given at construction (80).
    const auto* run = std::get_if<ChartRun>(&document.pages[0].runs.back());
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->rect, QRectF(20, run->rect.top(), 120, 80));
    ASSERT_EQ(run->chart.slices.size(), 3u);
    EXPECT_EQ(run->chart.slices[0].mark, QStringLiteral("Alice Brown (19%)"));

    const QString path = outputPath(QStringLiteral("chart.pdf"));
    ASSERT_TRUE(report.writePdf(path));
    const QString text = pdfText(path);
    for (const char* mark : {"Alice Brown (19%)", "Bob Stone (33%)", "Carl Mint (48%)", "Weights",
                             "Key Alice Brown", "Key Carl Mint"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(mark))) << mark;
}

TEST_F(ReportEngineTest, EmptyPieChartPrintsNoSliceButKeepsItsPlace) {
    Report report(QStringLiteral("Chart"));
    report.summary.addRow().add<PieChartItem>(Span{}, 50.0);
    report.summary.addRow().add<LabelItem>(Span{}, QStringLiteral("Below"));
    const ReportDocument document = report.layOut();
    EXPECT_EQ(document.lines, QStringList({"Below"}));
    const auto* below = std::get_if<TextRun>(&document.pages[0].runs.back());
    ASSERT_NE(below, nullptr);
    // An empty chart prints no line but still takes its 50 units of height, so the label below
    // starts at 50.
    EXPECT_DOUBLE_EQ(below->rect.top(), 50);
    EXPECT_TRUE(report.writePdf(outputPath(QStringLiteral("empty-chart.pdf"))));
}

struct PaperCase {
    const char* name;
    QPageSize::PageSizeId paper;
    QPageLayout::Orientation orientation;
    // Text expected in pdfinfo's page-size output for this paper and orientation.
    const char* pdfPageSize;
};

class ReportPaperTest : public ReportFixture, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(ReportPaperTest, PdfHasTheReportsPaperAndMargins) {
    Report report(QStringLiteral("Paper"));
    report.paper = GetParam().paper;
    report.orientation = GetParam().orientation;
    report.margins = QMarginsF(10, 12, 10, 10);
    report.title.addRow().add<LabelItem>(Span{}, QStringLiteral("Corner"));
    const QString path = outputPath(QStringLiteral("paper.pdf"));
    ASSERT_TRUE(report.writePdf(path));

    QProcess info;
    // Runs the external pdfinfo tool and waits up to 30 seconds for it.
    info.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString pdfInfo = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pdfInfo.contains(QString::fromLatin1(GetParam().pdfPageSize)))
        << pdfInfo.toStdString();

    // The first word starts at the left and top margins (1 mm = 2.835 pt).
    QProcess boxes;
    boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    ASSERT_TRUE(boxes.waitForFinished(30000));
    const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
    const QRegularExpressionMatch word =
        QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Corner<"))
            .match(html);
    ASSERT_TRUE(word.hasMatch()) << html.toStdString();
    // The left margin of 10 mm is 28.35 pt, checked within 1.5 pt. The 12 mm top margin, 34.0 pt,
    // is allowed 3 pt.
    EXPECT_NEAR(word.captured(1).toDouble(), 10 * 72 / 25.4, 1.5);
    EXPECT_NEAR(word.captured(2).toDouble(), 12 * 72 / 25.4, 3.0);
}

INSTANTIATE_TEST_SUITE_P(
    Papers, ReportPaperTest,
    ::testing::Values(
        PaperCase{"A4Portrait", QPageSize::A4, QPageLayout::Portrait, "595 x 842 pts (A4)"},
        PaperCase{"LetterPortrait", QPageSize::Letter, QPageLayout::Portrait,
                  "612 x 792 pts (letter)"},
        PaperCase{"A4Landscape", QPageSize::A4, QPageLayout::Landscape, "842 x 595 pts (A4)"}),
    [](const ::testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.name); });

TEST_F(ReportEngineTest, WritingToAnUnwritablePlaceFails) {
    Report report(QStringLiteral("Nowhere"));
    report.title.addRow().add<LabelItem>(Span{}, QStringLiteral("Text"));
    // The folder does not exist, so writePdf must report failure rather than succeed silently.
    EXPECT_FALSE(report.writePdf(outputPath(QStringLiteral("missing/folder/report.pdf"))));
}

TEST_F(ReportEngineTest, QtViewerShowsAModalPreviewTitledWithTheCaption) {
    Report report(QStringLiteral("Contact Report"));
    report.title.addRow().add<LabelItem>(Span{}, QStringLiteral("Shown"));
    QString title;
    bool modal = false;
    QtReportViewer viewer;
    // The inspecting callback ignores any window that is not the preview dialog, reads its title
    // and modality, then closes it.
    duringModal([&] { viewer.preview(report); },
                [&](QWidget* window) {
                    auto* dialog = qobject_cast<ReportPreviewWindow*>(window);
                    if (!dialog)
                        return;
                    title = dialog->windowTitle();
                    modal = dialog->isModal();
                    dialog->close();
                });
    EXPECT_EQ(title, QStringLiteral("Contact Report"));
    EXPECT_TRUE(modal);
}

// paginate() counts the pages without laying any out. Pages asked for out of order must match the
// full layout exactly, and pagesLaidOut must list only those pages, in the order they were asked
// for.
TEST_F(ReportEngineTest, PagesFarOnAreLaidOutWhenAskedForAsAWholeLayoutHasThem) {
    Report report(QStringLiteral("Long"));
    addLongMemo(report, 6000);
    const ReportDocument whole = report.layOut();
    ASSERT_GT(whole.pages.size(), 100u);

    const PagedReport paged = report.paginate();
    EXPECT_TRUE(paged.pagesLaidOut().empty()) << "no page is laid out before it is asked for";
    ASSERT_EQ(paged.pageCount(), int(whole.pages.size()));
    EXPECT_EQ(paged.pageLayout(), whole.pageLayout);

    const int count = paged.pageCount();
    const std::vector<int> asked{count - 1, count / 2, 1, count - 2, 0};
    for (const int index : asked) {
        SCOPED_TRACE(index);
        EXPECT_EQ(pageContents(paged.page(index)), pageContents(whole.pages[size_t(index)]));
    }
    EXPECT_EQ(paged.pagesLaidOut(), asked);
    // The last page's footer shows the full count, so the total is known before any later page is
    // laid out.
    EXPECT_EQ(whole.pages.back().lines.back(), QStringLiteral("Page %1 of %1").arg(count));
}

TEST_F(ReportEngineTest, PreviewLaysOutThePagesTheUserLooksAt) {
    Report report(QStringLiteral("Long"));
    addLongMemo(report, 6000);
    const int count = int(report.layOut().pages.size());
    std::vector<int> shownFirst, shownAtEnd, shownTyped;
    QString countText, lastNumber, typedNumber;
    QImage atEnd;
    QtReportViewer viewer;
    duringModal([&] { viewer.preview(report); },
                [&](QWidget* window) {
                    auto* preview = qobject_cast<ReportPreviewWindow*>(window);
                    if (!preview || !QTest::qWaitForWindowExposed(preview))
                        return;
                    // Repainting forces the pages in view to be laid out before the list is read.
                    preview->pageView->viewport()->repaint();
                    shownFirst = preview->pages().pagesLaidOut();
                    countText = preview->pageCountLabel->text();

                    QToolBar* tools = preview->findChild<QToolBar*>();
                    QTest::mouseClick(tools->widgetForAction(preview->lastPageAction),
                                      Qt::LeftButton);
                    atEnd = preview->pageView->viewport()->grab().toImage();
                    shownAtEnd = preview->pages().pagesLaidOut();
                    lastNumber = preview->pageNumberEdit->text();

                    preview->pageNumberEdit->selectAll();
                    QTest::keyClicks(preview->pageNumberEdit, QStringLiteral("40"));
                    QTest::keyClick(preview->pageNumberEdit, Qt::Key_Return);
                    preview->pageView->viewport()->repaint();
                    shownTyped = preview->pages().pagesLaidOut();
                    typedNumber = preview->pageNumberEdit->text();
                    preview->close();
                });

    EXPECT_EQ(countText, QStringLiteral(" of %1 ").arg(count));
    ASSERT_FALSE(shownFirst.empty());
    // Right after opening, only indexes 0 and 1 may have been laid out.
    EXPECT_LE(*std::max_element(shownFirst.begin(), shownFirst.end()), 1)
        << "only the first page, and the top of the second, are in view";
    EXPECT_EQ(lastNumber, QString::number(count));
    ASSERT_GT(shownAtEnd.size(), shownFirst.size());
    // Jumping to the last page adds only pages near the end, never the ones in between.
    for (size_t i = shownFirst.size(); i < shownAtEnd.size(); ++i)
        EXPECT_GE(shownAtEnd[i], count - 2) << "only the pages at the end were laid out";
    EXPECT_EQ(typedNumber, QStringLiteral("40"));
    // Typing page 40 lays out index 39. No index from 2 to 37 may be laid out on the way there.
    EXPECT_NE(std::find(shownTyped.begin(), shownTyped.end(), 39), shownTyped.end());
    EXPECT_EQ(std::count_if(shownTyped.begin(), shownTyped.end(),
                            [](int index) { return index > 1 && index < 38; }),
              0);
    // The last page is painted: something other than paper and background shows.
    ASSERT_FALSE(atEnd.isNull());
    bool inked = false;
    // Every second pixel is sampled. Any pixel dark in all three channels counts as printed ink on
    // the last page.
    for (int y = 0; y < atEnd.height() && !inked; y += 2)
        for (int x = 0; x < atEnd.width() && !inked; x += 2) {
            const QColor c = atEnd.pixelColor(x, y);
            inked = c.red() < 100 && c.green() < 100 && c.blue() < 100;
        }
    EXPECT_TRUE(inked);
}

TEST_F(ReportEngineTest, PrintingARangeLaysOutAndPaintsThosePagesOnly) {
    Report report(QStringLiteral("Long"));
    addLongMemo(report, 3000);
    const PagedReport paged = report.paginate();
    ASSERT_GT(paged.pageCount(), 40);
    const QString path = outputPath(QStringLiteral("range.pdf"));
    {
        // The block ends the writer before the file is read back.
        QPdfWriter writer(path);
        writer.setPageLayout(paged.pageLayout());
        // Indexes 30 and 31 are 0-based, so their footers read "Page 31" and "Page 32".
        ASSERT_TRUE(paintPages(paged, writer, 30, 31));
    }
    EXPECT_EQ(paged.pagesLaidOut(), std::vector<int>({30, 31}));
    const QStringList printed = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(printed.size(), 2);
    for (int p = 0; p < 2; ++p)
        EXPECT_TRUE(printed[p].contains(
            QStringLiteral("Page %1 of %2").arg(31 + p).arg(paged.pageCount())));
}

} // namespace px
