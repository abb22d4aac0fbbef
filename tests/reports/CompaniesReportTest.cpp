/*
 * Checks the companies report, which prints the current company's details, then each of its
 * projects with nested subprojects, then a footer with the print time. Fixture helpers insert
 * companies, projects and subprojects linked by returned ids. A test selects a company by locating
 * it in the companies table before building the report. Tests also check which project and
 * subproject rows the detail tables are left on after a preview, and that the footer time follows
 * the clock on each preview.
 */
#include "reports/CompaniesReport.h"

#include "ReportFixture.h"

namespace px {

namespace {

// The footer's time at the fixture's clock start. The report prints it followed by " 1".
const QString kPrinted = QStringLiteral("3/14/2026, 9:00:00 AM");

} // namespace

class CompaniesReportTest : public ReportFixture {
protected:
    // A company with every detail filled; another one before it keeps it off the first
    // row, so that the report has to follow the current company.
    qint64 addHarbourFreight() {
        addRow("Companies", {{"Name", "Quayside Metals"}});
        // Returns the filled company's id so that projects can be attached to it.
        return addRow("Companies", {{"Name", "Harbour Freight Ltd"},
                                    {"Address", "1 Quay Street, Bristol"},
                                    {"Tel1", "0117 496 0001"},
                                    {"Fax", "0117 496 0009"},
                                    {"MainActivities", "Shipping\nWarehousing"},
                                    {"Comments", "Pays within 30 days."}});
    }

    // Links a project to its company through CompanyID and returns the new row's id.
    qint64 addProject(qint64 companyId, const QString& name, const QString& code,
                      const QString& comments = {}) {
        return addRow(
            "Projects",
            {{"CompanyID", companyId}, {"Name", name}, {"Code", code}, {"Comments", comments}});
    }

    // SizeID and SubProjectTypeID are ids whose names the report prints, for example 3 as "Size
    // Large" and 1 as "Type Product" below.
    qint64 addSubproject(qint64 projectId, const QString& name, const QString& code, int sizeId,
                         int typeId, const QString& comments = {}) {
        return addRow("SubProjects", {{"ProjectID", projectId},
                                      {"Name", name},
                                      {"Code", code},
                                      {"SizeID", sizeId},
                                      {"SubProjectTypeID", typeId},
                                      {"Comments", comments}});
    }

    void selectCompany(const QString& name) {
        // Moves the companies table cursor. If the name is not found, the test fails here.
        ASSERT_TRUE(data->CompaniesTable->locate({QStringLiteral("Name")}, {name}));
    }

    // The newline in the activities field prints as a space, and an empty Tel 2 prints its label
    // alone.
    static QStringList companyLines() {
        return {"Company Harbour Freight Ltd",
                "Address 1 Quay Street, Bristol",
                "Tel 1 0117 496 0001",
                "Tel 2",
                "Fax 0117 496 0009",
                "Activities Shipping Warehousing",
                "Comments Pays within 30 days."};
    }
};

TEST_F(CompaniesReportTest, IsALetterPortraitReportWithTenMillimetreMargins) {
    open();
    CompaniesReport form(*data);
    EXPECT_EQ(form.objectName(), QStringLiteral("Companies"));
    EXPECT_EQ(form.report().caption, QStringLiteral("Companies"));
    EXPECT_EQ(form.report().paper, QPageSize::Letter);
    EXPECT_EQ(form.report().orientation, QPageLayout::Portrait);
    EXPECT_EQ(form.report().margins, QMarginsF(10, 10, 10, 10));
}

TEST_F(CompaniesReportTest, ACompanyWithoutProjectsPrintsItsDetailsAndTheFooterOnly) {
    addHarbourFreight();
    open();
    selectCompany(QStringLiteral("Harbour Freight Ltd"));
    CompaniesReport form(*data);
    // A company without projects prints no Projects heading, only its details and the footer.
    EXPECT_EQ(form.printedLines(), companyLines() << kPrinted + QStringLiteral(" 1"));
}

// The other company's project must not appear. Projects print in insertion order, and the
// Subprojects heading appears only under a project that has subprojects, as Fleet shows. An empty
// comment prints the bare label.
TEST_F(CompaniesReportTest, PrintsEachProjectWithItsSubprojectsNestedUnderIt) {
    const qint64 harbour = addHarbourFreight();
    // The other company is inserted first in addHarbourFreight, so its id is taken as one past the
    // fixture's first company.
    const qint64 quayside = firstCompany() + 1;
    addProject(quayside, QStringLiteral("Not this company's"), QStringLiteral("X-1"));
    const qint64 cranes =
        addProject(harbour, QStringLiteral("Cranes"), QStringLiteral("P-10"), "Dock 4");
    addSubproject(cranes, QStringLiteral("Gantry"), QStringLiteral("S-11"), 3, 1,
                  QStringLiteral("Two units"));
    addSubproject(cranes, QStringLiteral("Upkeep"), QStringLiteral("S-12"), 1, 2);
    addProject(harbour, QStringLiteral("Fleet"), QStringLiteral("P-20"));
    const qint64 yard = addProject(harbour, QStringLiteral("Yard"), QStringLiteral("P-30"));
    addSubproject(yard, QStringLiteral("Lighting"), QStringLiteral("S-31"), 2, 3);
    open();
    selectCompany(QStringLiteral("Harbour Freight Ltd"));
    CompaniesReport form(*data);
    const QStringList projects = {
        "Projects",      "Name Cranes", "Code P-10",     "Comments Dock 4", "Subprojects",
        "Name Gantry",   "Code S-11",   "Size Large",    "Type Product",    "Comments Two units",
        "Name Upkeep",   "Code S-12",   "Size Small",    "Type Service",    "Comments",
        "Name Fleet",    "Code P-20",   "Comments",      "Name Yard",       "Code P-30",
        "Comments",      "Subprojects", "Name Lighting", "Code S-31",       "Size Medium",
        "Type Solution", "Comments",    kPrinted + " 1"};
    EXPECT_EQ(form.printedLines(), companyLines() + projects);
}

// Printing walks the detail tables and leaves them on the last project printed and that project's
// last subproject. They are not moved back to where they were.
TEST_F(CompaniesReportTest, WalkingLeavesTheProjectAndSubprojectOnTheLastOnesPrinted) {
    const qint64 harbour = addHarbourFreight();
    const qint64 cranes = addProject(harbour, QStringLiteral("Cranes"), QStringLiteral("P-10"));
    addSubproject(cranes, QStringLiteral("Gantry"), QStringLiteral("S-11"), 3, 1);
    const qint64 yard = addProject(harbour, QStringLiteral("Yard"), QStringLiteral("P-30"));
    addSubproject(yard, QStringLiteral("Lighting"), QStringLiteral("S-31"), 2, 3);
    addSubproject(yard, QStringLiteral("Gates"), QStringLiteral("S-32"), 2, 3);
    open();
    selectCompany(QStringLiteral("Harbour Freight Ltd"));
    // Before printing, the details sit on the first project and its first subproject.
    ASSERT_EQ(data->ProjectsDetail->text(QStringLiteral("Name")), QStringLiteral("Cranes"));
    ASSERT_EQ(data->SubProjectsDetail->text(QStringLiteral("Name")), QStringLiteral("Gantry"));

    CompaniesReport form(*data);
    RecordingViewer viewer;
    form.preview(viewer);

    ASSERT_EQ(viewer.captions, QStringList{QStringLiteral("Companies")});
    EXPECT_EQ(data->CompaniesTable->text(QStringLiteral("Name")),
              QStringLiteral("Harbour Freight Ltd"));
    EXPECT_EQ(data->ProjectsDetail->text(QStringLiteral("Name")), QStringLiteral("Yard"));
    EXPECT_EQ(data->SubProjectsDetail->text(QStringLiteral("Name")), QStringLiteral("Gates"));
}

TEST_F(CompaniesReportTest, TheFooterShowsTheTimeOfEachPreview) {
    addHarbourFreight();
    open();
    selectCompany(QStringLiteral("Harbour Freight Ltd"));
    CompaniesReport form(*data);
    RecordingViewer viewer;
    form.preview(viewer);
    // 3600 + 61 seconds moves 9:00:00 AM to 10:01:01 AM, which the second footer must show.
    fakes.clockFake->advance(3600 + 61);
    form.preview(viewer);
    ASSERT_EQ(viewer.printed.size(), 2u);
    EXPECT_EQ(viewer.printed[0].last(), kPrinted + QStringLiteral(" 1"));
    EXPECT_EQ(viewer.printed[1].last(), QStringLiteral("3/14/2026, 10:01:01 AM 1"));
}

TEST_F(CompaniesReportTest, PdfShowsEveryPrintedLineInOrder) {
    const qint64 harbour = addHarbourFreight();
    const qint64 cranes = addProject(harbour, QStringLiteral("Cranes"), QStringLiteral("P-10"));
    addSubproject(cranes, QStringLiteral("Gantry"), QStringLiteral("S-11"), 3, 1);
    open();
    selectCompany(QStringLiteral("Harbour Freight Ltd"));
    CompaniesReport form(*data);
    const QStringList lines = form.printedLines();
    const QString path = outputPath(QStringLiteral("companies.pdf"));
    ASSERT_TRUE(form.report().writePdf(path));
    const QString text = pdfText(path);
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
    EXPECT_TRUE(wordsInOrder(lines, text));
    // The nested heading is checked by name too, since it must reach the PDF text.
    EXPECT_TRUE(text.contains(QStringLiteral("Subprojects")));
}

} // namespace px
