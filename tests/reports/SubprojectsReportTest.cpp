/*
 * Checks the subprojects report over a fresh database that holds one project with one subproject,
 * plus the people roles each test adds. SetUp inserts the project and the subproject before
 * open(), because the data sets read their rows when they open. addRole adds a person and the
 * Business row that links that person to the subproject. The tests lay the report out and compare
 * its lines with titleLines() followed by one band per role. They also find the pie chart among
 * the page runs, preview through a recording viewer, and write a PDF to check its text.
 */
#include "reports/SubprojectsReport.h"

#include "ReportFixture.h"

namespace px {

class SubprojectsReportTest : public ReportFixture {
protected:
    // The first company's project "Cranes" with the subproject "Gantry"; the roles are
    // added by each test.
    void SetUp() override {
        // The project belongs to firstCompany(), so the title's company line is that company's
        // row; the subproject id is kept for every Business row addRole inserts.
        const qint64 project = addRow(
            "Projects", {{"CompanyID", firstCompany()}, {"Name", "Cranes"}, {"Code", "P-10"}});
        // titleLines() expects SizeID 3 to print as "Size Large" and SubProjectTypeID 2 as "Type
        // Service".
        subproject_ = addRow("SubProjects", {{"ProjectID", project},
                                             {"Name", "Gantry"},
                                             {"Code", "S-11"},
                                             {"SizeID", 3},
                                             {"SubProjectTypeID", 2},
                                             {"Comments", "Two units"}});
    }

    // flags needs five entries, taken in the Business table's column order; each call adds a new
    // People row, so calling it twice with the same name gives two people.
    void addRole(const QString& person, int weight, QList<bool> flags) {
        const qint64 personId = addRow("People", {{"CompanyID", firstCompany()}, {"Name", person}});
        addRow("Business", {{"PersonID", personId},
                            {"SubProjectID", subproject_},
                            {"SPDecisionMaker", flags[0]},
                            {"SPUser", flags[1]},
                            {"SPInfluencer", flags[2]},
                            {"SPPurchaser", flags[3]},
                            {"SPGateKeeper", flags[4]},
                            {"SPWeight", weight}});
    }

    // Every layout starts with these lines; the last one lists the flag columns alphabetically,
    // which is not the order addRole takes them in.
    static QStringList titleLines() {
        return {"Subproject name Gantry", "Project Cranes",
                "Type Service",           "Comments Two units",
                "Company My company",     "Size Large",
                "Contribution",           "Decision Maker Gate Keeper Influencer Purchaser User"};
    }

    // Walks pages, then runs within each page, in order and returns the first ChartRun's chart, or
    // null if none; the pointer is only valid while document lives.
    static const PieChart* chartOf(const ReportDocument& document) {
        for (const ReportPage& page : document.pages)
            for (const PageRun& run : page.runs)
                if (const auto* chart = std::get_if<ChartRun>(&run))
                    return &chart->chart;
        return nullptr;
    }

    // Stays 0 until SetUp stores the inserted subproject's id.
    qint64 subproject_ = 0;
};

TEST_F(SubprojectsReportTest, IsALetterPortraitReportWithTenMillimetreMargins) {
    open();
    SubprojectsReport form(*data);
    EXPECT_EQ(form.objectName(), QStringLiteral("Subprojects"));
    EXPECT_EQ(form.report().caption, QStringLiteral("Subprojects"));
    EXPECT_EQ(form.report().paper, QPageSize::Letter);
    EXPECT_EQ(form.report().orientation, QPageLayout::Portrait);
    EXPECT_EQ(form.report().margins, QMarginsF(10, 10, 10, 10));
}

// Each role's flags in the order of the Business table: decision maker, user,
// influencer, purchaser, gate keeper; printed in the report's column order.
TEST_F(SubprojectsReportTest, PrintsOneBandPerRoleWithItsFlagsAndAPieOfTheWeights) {
    // Ann is decision maker and influencer; read in the printed column order (Decision Maker, Gate
    // Keeper, Influencer, Purchaser, User), that gives "True False True False False", and Bob's
    // user and gate keeper flags give "False True False False True".
    addRole(QStringLiteral("Ann Lee"), 40, {true, false, true, false, false});
    addRole(QStringLiteral("Bob Stone"), 25, {false, true, false, false, true});
    addRole(QStringLiteral("Cleo Park"), 35, {false, false, false, true, false});
    open();
    SubprojectsReport form(*data);
    const ReportDocument document = form.report().layOut();
    // After the bands come "Summary" and one "name: weight" line per slice, in the order the roles
    // were added.
    const QStringList roles = {"Name Ann Lee Weight 40 True False True False False",
                               "Name Bob Stone Weight 25 False True False False True",
                               "Name Cleo Park Weight 35 False False False True False",
                               "Summary",
                               "Ann Lee: 40",
                               "Bob Stone: 25",
                               "Cleo Park: 35"};
    // The whole list is compared, so an extra, missing or reordered band fails the test.
    EXPECT_EQ(document.lines, titleLines() + roles);

    const PieChart* chart = chartOf(document);
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->legendVisible);
    EXPECT_TRUE(chart->title.isEmpty());
    // The slice values are the raw weights in insertion order; here they happen to sum to 100 (40
    // + 25 + 35).
    ASSERT_EQ(chart->slices.size(), 3u);
    EXPECT_EQ(chart->slices[0].mark, QStringLiteral("Ann Lee"));
    EXPECT_EQ(chart->slices[1].mark, QStringLiteral("Bob Stone"));
    EXPECT_EQ(chart->slices[2].mark, QStringLiteral("Cleo Park"));
    EXPECT_EQ(chart->slices[0].value, 40);
    EXPECT_EQ(chart->slices[1].value, 25);
    EXPECT_EQ(chart->slices[2].value, 35);
}

TEST_F(SubprojectsReportTest, ASubprojectWithoutRolesPrintsItsTitleTheHeaderAndAnEmptyPie) {
    open();
    SubprojectsReport form(*data);
    const ReportDocument document = form.report().layOut();
    // With no Business rows no band prints: only "Summary" is appended to the title lines, yet the
    // chart run is still laid out, with no slices.
    EXPECT_EQ(document.lines, titleLines() << QStringLiteral("Summary"));
    const PieChart* chart = chartOf(document);
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->slices.empty());
}

TEST_F(SubprojectsReportTest, WalkingTheRolesLeavesTheLastOneCurrent) {
    addRole(QStringLiteral("Ann Lee"), 40, {true, false, false, false, false});
    addRole(QStringLiteral("Bob Stone"), 60, {false, true, false, false, false});
    open();
    // Before the preview the first of the two people is current.
    ASSERT_EQ(data->PeopleDetail->currentIndex(), 0);
    SubprojectsReport form(*data);
    RecordingViewer viewer;
    // Previewing walks every role row, so the cursor ends on the last one, index 1 of 2.
    form.preview(viewer);
    ASSERT_EQ(viewer.captions, QStringList{QStringLiteral("Subprojects")});
    EXPECT_EQ(data->PeopleDetail->currentIndex(), 1);
    EXPECT_EQ(data->PeopleDetail->displayText(QStringLiteral("PersonName")),
              QStringLiteral("Bob Stone"));
}

TEST_F(SubprojectsReportTest, PdfShowsEveryPrintedLineInOrderAndTheSliceNames) {
    addRole(QStringLiteral("Ann Lee"), 40, {true, false, true, false, false});
    addRole(QStringLiteral("Bob Stone"), 60, {false, true, false, false, true});
    open();
    SubprojectsReport form(*data);
    // The printed lines are taken before writing, and still include the slice lines "Ann Lee: 40"
    // and "Bob Stone: 60".
    QStringList lines = form.printedLines();
    const QString path = outputPath(QStringLiteral("subprojects.pdf"));
    ASSERT_TRUE(form.report().writePdf(path));
    const QString text = pdfText(path);
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
    // The slice lines are what the report says of the chart; the page shows the names.
    lines.removeIf([](const QString& line) { return line.contains(QLatin1Char(':')); });
    EXPECT_TRUE(wordsInOrder(lines, text));
    // Each name must appear at least twice: once in its band and once as its slice's name on the
    // chart.
    EXPECT_GE(text.count(QStringLiteral("Ann Lee")), 2);
    EXPECT_GE(text.count(QStringLiteral("Bob Stone")), 2);
}

} // namespace px
