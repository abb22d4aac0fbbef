/*
 * Tests the follow-up report, which prints the current contact of PeopleCompanyDet followed by one
 * block of labelled lines for each of that contact's PeopleFollowUp activities. The cases cover
 * page setup, the exact printed lines, the wording when a contact or company has nothing to show,
 * activity order, page breaks and preview dates, and PDF output. Each test adds its People and
 * PeopleFollowUp rows first, then calls open() and optionally selectContact(), and only then
 * builds a FollowUpReport from the data module. The expected date label "3/14/2026, 9:00:00 AM" is
 * the fake clock's reading, and a preview test advances that clock between two previews.
 */
#include "reports/FollowUpReport.h"

#include "ReportFixture.h"
#include "data/DateTimes.h"
#include "platform/Platform.h"

#include <optional>
#include <vector>

namespace px {

namespace {

// The date label of a report printed at the fake clock's time.
QString dateLabelAt(const QDateTime& moment) {
    // A short date and a long time joined by ", ", in the same form as the "3/14/2026, 9:00:00 AM"
    // label the other tests expect.
    return regional().formatShortDate(moment.date()) + QStringLiteral(", ") +
           regional().formatLongTime(moment.time());
}

// Keeps only the lines that begin with "Description", one per activity block, so that activity
// order can be compared without the block's other lines.
QStringList descriptionLines(const QStringList& lines) {
    QStringList found;
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("Description")))
            found << line;
    return found;
}

// Every text the pages show, in page order, as one list of words.
QStringList wordsOnPages(const ReportDocument& document) {
    QStringList found;
    for (const ReportPage& page : document.pages)
        for (const PageRun& run : page.runs)
            if (const auto* text = std::get_if<TextRun>(&run))
                found << words(text->text);
    return found;
}

} // namespace

class FollowUpReportTest : public ReportFixture {
protected:
    // Every contact goes into firstCompany(), and the returned id becomes the PersonID of that
    // contact's activities.
    qint64 addContact(const QString& title, const QString& name) {
        return addRow("People", {{"CompanyID", firstCompany()}, {"Title", title}, {"Name", name}});
    }

    qint64 addActivity(qint64 personId, const QVariantMap& fields) {
        // The copy lets PersonID be added, and insert overwrites any PersonID already in fields.
        QVariantMap row = fields;
        row.insert(QStringLiteral("PersonID"), personId);
        return addRow("PeopleFollowUp", row);
    }

    // An activity with only a date (or none) and a description naming it.
    void addDatedActivity(qint64 personId, std::optional<QDate> date, const QString& description) {
        QVariantMap fields{{"FUDescription", description}};
        // With no date the FUDate column is left out of the row entirely, which is how the order
        // cases make undated activities.
        if (date)
            fields.insert(QStringLiteral("FUDate"), toDays(*date));
        addActivity(personId, fields);
    }

    // Makes the contact with this name the current one of PeopleCompanyDet.
    void selectContact(const QString& name) {
        // Records a fatal failure if no contact has this name, so a later check never runs against
        // the wrong contact.
        ASSERT_TRUE(data->PeopleCompanyDet->locate({QStringLiteral("Name")}, {name}));
    }
};

TEST_F(FollowUpReportTest, IsAnA4PortraitReportWithFiveMillimetreMargins) {
    open();
    FollowUpReport form(*data);
    const Report& report = form.report();
    EXPECT_EQ(form.objectName(), QStringLiteral("PXFReport"));
    EXPECT_EQ(report.caption, QStringLiteral("Follow-up Report"));
    EXPECT_EQ(report.paper, QPageSize::A4);
    EXPECT_EQ(report.orientation, QPageLayout::Portrait);
    EXPECT_EQ(report.margins, QMarginsF(5, 5, 5, 5));
}

// Ann Lee's activity must not appear, because the report lists only the current contact's
// activities. Tom's second activity has no ExpectedOrderDate and a value of 0, so 0 is printed and
// the date label stands alone.
TEST_F(FollowUpReportTest, PrintsTheCurrentContactThenEveryFieldOfEachActivity) {
    const qint64 other = addContact(QStringLiteral("Ms."), QStringLiteral("Ann Lee"));
    addDatedActivity(other, QDate(2026, 1, 5), QStringLiteral("Not this contact's"));
    const qint64 tom = addContact(QStringLiteral("Mr."), QStringLiteral("Tom Reed"));
    addActivity(tom, {{"FUDate", toDays(QDate(2026, 3, 2))},
                      {"ContactMethod", "Visit"},
                      {"SaleStatus", "Need recognition"},
                      {"RoleInSale", "Decision maker"},
                      {"ProductsInterestedIn", "Fleet tracking"},
                      {"ExpextedOrderValue", 5000},
                      {"ExpectedOrderDate", toDays(QDate(2026, 4, 30))},
                      {"FUDescription", "Met the buyer at the depot."}});
    addActivity(tom, {{"FUDate", toDays(QDate(2026, 3, 9))},
                      {"ContactMethod", "Telephone"},
                      {"SaleStatus", "Evaluating alternatives"},
                      {"RoleInSale", "Influencer"},
                      {"ProductsInterestedIn", "Route planning"},
                      {"ExpextedOrderValue", 0},
                      {"FUDescription", "Line one of the call.\nLine two of the call."}});
    open();
    selectContact(QStringLiteral("Tom Reed"));

    FollowUpReport form(*data);
    // The header lines come first: title, date label, contact line and heading. Five lines follow
    // for each activity, and the two-line description is joined into a single line with a space.
    EXPECT_EQ(form.printedLines(),
              QStringList(
                  {"Follow-up Report", "3/14/2026, 9:00:00 AM", "Title Mr. Name Tom Reed",
                   "Follow-up Activities", "Follow-up date 3/2/2026 Contact method Visit",
                   "Status Need recognition Role Decision maker", "Offered solution Fleet tracking",
                   "Expected order value 5000 Expected order date 4/30/2026",
                   "Description Met the buyer at the depot.",
                   "Follow-up date 3/9/2026 Contact method Telephone",
                   "Status Evaluating alternatives Role Influencer",
                   "Offered solution Route planning", "Expected order value 0 Expected order date",
                   "Description Line one of the call. Line two of the call."}));
}

TEST_F(FollowUpReportTest, AnActivityWithEmptyFieldsStillShowsEveryLabel) {
    const qint64 tom = addContact(QStringLiteral("Mr."), QStringLiteral("Tom Reed"));
    // An empty map gives a row that holds only PersonID, so each of the last five lines is made of
    // labels only.
    addActivity(tom, {});
    open();
    FollowUpReport form(*data);
    const QStringList lines = form.printedLines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(lines.size() - 5),
              QStringList({"Follow-up date Contact method", "Status Role", "Offered solution",
                           "Expected order value Expected order date", "Description"}));
}

// Ann's activity shows that the "none recorded" message depends on the current contact, not on the
// whole table.
TEST_F(FollowUpReportTest, AContactWithoutActivitiesPrintsTheHeadingAndSaysSo) {
    const qint64 other = addContact(QStringLiteral("Ms."), QStringLiteral("Ann Lee"));
    addDatedActivity(other, QDate(2026, 1, 5), QStringLiteral("Ann's call"));
    addContact(QStringLiteral("Mr."), QStringLiteral("Tom Reed"));
    open();
    selectContact(QStringLiteral("Tom Reed"));

    FollowUpReport form(*data);
    EXPECT_EQ(form.printedLines(),
              QStringList({"Follow-up Report", "3/14/2026, 9:00:00 AM", "Title Mr. Name Tom Reed",
                           "Follow-up Activities",
                           "No follow-up activities are recorded for this contact."}));
}

// With no contact at all, the contact line keeps its labels and has no values: "Title Name".
TEST_F(FollowUpReportTest, ACompanyWithoutContactsPrintsTheTitleAndNoActivities) {
    open();
    ASSERT_TRUE(data->PeopleCompanyDet->isEmpty());
    FollowUpReport form(*data);
    EXPECT_EQ(form.printedLines(),
              QStringList({"Follow-up Report", "3/14/2026, 9:00:00 AM", "Title Name",
                           "Follow-up Activities",
                           "No follow-up activities are recorded for this contact."}));
}

// One ordering scenario: the entered dates and the entry numbers that the report is expected to
// print, in print order.
struct OrderCase {
    const char* name;
    // The follow-up date of each activity in the order they are entered (none: undated).
    std::vector<std::optional<QDate>> dates;
    // The activities (1 = entered first) in the order the report prints them.
    std::vector<int> printed;
};

// Lets gtest show the case name instead of the struct's raw bytes when it prints a parameter.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class FollowUpOrderTest : public FollowUpReportTest,
                          public ::testing::WithParamInterface<OrderCase> {};

// Dated activities come first, oldest first, and ties keep entry order; undated ones follow, also
// in entry order. For UndatedLastInEntryOrder: 4 (March 1), then 2 and 5 (March 5, in entry
// order), then the undated 1, 3 and 6.
TEST_P(FollowUpOrderTest, OldestFirstThenTiesAndUndatedInEntryOrder) {
    const OrderCase& c = GetParam();
    const qint64 tom = addContact(QStringLiteral("Mr."), QStringLiteral("Tom Reed"));
    for (size_t i = 0; i < c.dates.size(); ++i)
        addDatedActivity(tom, c.dates[i], QStringLiteral("Activity %1").arg(i + 1));
    open();

    QStringList expected;
    for (int n : c.printed)
        expected << QStringLiteral("Description Activity %1").arg(n);
    // No contact is selected, because Tom is the only contact added.
    EXPECT_EQ(descriptionLines(FollowUpReport(*data).printedLines()), expected);
}

const QDate kMarch1(2026, 3, 1);
const QDate kMarch5(2026, 3, 5);
const QDate kLastYear(2025, 12, 31);

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowUpOrderTest,
    ::testing::Values(
        OrderCase{"InDateOrderAlready", {kLastYear, kMarch1, kMarch5}, {1, 2, 3}},
        OrderCase{"EnteredNewestFirst", {kMarch5, kMarch1, kLastYear}, {3, 2, 1}},
        OrderCase{"SameDateInEntryOrder", {kMarch5, kMarch1, kMarch5, kMarch5}, {2, 1, 3, 4}},
        OrderCase{"UndatedLastInEntryOrder",
                  {std::nullopt, kMarch5, std::nullopt, kMarch1, kMarch5, std::nullopt},
                  {4, 2, 5, 1, 3, 6}},
        OrderCase{"OnlyUndated", {std::nullopt, std::nullopt, std::nullopt}, {1, 2, 3}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST_F(FollowUpReportTest, AVeryLongDescriptionIsPrintedWholeAcrossPages) {
    QStringList longWords;
    // 3000 words is enough text to need at least three pages.
    for (int i = 1; i <= 3000; ++i)
        longWords << QStringLiteral("note%1").arg(i);
    const QString longText = longWords.join(QLatin1Char(' '));
    const qint64 tom = addContact(QStringLiteral("Mr."), QStringLiteral("Tom Reed"));
    addDatedActivity(tom, kMarch1, longText);
    addDatedActivity(tom, kMarch5, QStringLiteral("The short one after it."));
    open();

    FollowUpReport form(*data);
    const ReportDocument document = form.report().layOut();
    ASSERT_GE(document.pages.size(), 3u);
    // document.lines holds the whole description as one logical line, however many pages it is
    // drawn across.
    EXPECT_EQ(descriptionLines(document.lines),
              QStringList({QStringLiteral("Description ") + longText,
                           QStringLiteral("Description The short one after it.")}));

    // Every word of it is drawn, once and in order, over the pages.
    const QStringList drawn = wordsOnPages(document);
    // The index of the first word marks where the description starts. Everything drawn before it
    // is headings and labels.
    const qsizetype first = drawn.indexOf(QStringLiteral("note1"));
    ASSERT_GE(first, 0);
    // Guards the mid() below, so a short drawing fails here instead of giving a shorter list.
    ASSERT_LE(first + longWords.size(), drawn.size());
    EXPECT_EQ(drawn.mid(first, longWords.size()), longWords);
    // A word drawn twice at a page boundary would make this count 2. The whole-word split keeps
    // "note300" apart from "note3000".
    EXPECT_EQ(drawn.count(QStringLiteral("note3000")), 1);
    // The next activity follows on the last page.
    EXPECT_TRUE(document.pages.back().lines.contains(
        QStringLiteral("Description The short one after it.")));
}

// The dates are consecutive days after kLastYear, so print order equals entry order and
// descriptions 1 to 120 are expected in sequence.
TEST_F(FollowUpReportTest, ManyActivitiesGoOnOnTheFollowingPagesEachBlockWhole) {
    const qint64 tom = addContact(QStringLiteral("Mr."), QStringLiteral("Tom Reed"));
    for (int i = 1; i <= 120; ++i)
        addActivity(tom, {{"FUDate", toDays(kLastYear.addDays(i))},
                          {"ContactMethod", "Email"},
                          {"FUDescription", QStringLiteral("Activity %1").arg(i)}});
    open();

    const ReportDocument document = FollowUpReport(*data).report().layOut();
    ASSERT_GE(document.pages.size(), 3u);
    QStringList expected;
    for (int i = 1; i <= 120; ++i)
        expected << QStringLiteral("Description Activity %1").arg(i);
    EXPECT_EQ(descriptionLines(document.lines), expected);
    // A block starts with its date and ends with its description on the same page.
    for (const ReportPage& page : document.pages) {
        QStringList blockLines;
        for (const QString& line : page.lines)
            if (line.startsWith(QStringLiteral("Follow-up date ")) ||
                line.startsWith(QStringLiteral("Description ")))
                blockLines << line;
        ASSERT_FALSE(blockLines.isEmpty());
        EXPECT_TRUE(blockLines.front().startsWith(QStringLiteral("Follow-up date ")));
        EXPECT_TRUE(blockLines.back().startsWith(QStringLiteral("Description ")));
    }
}

TEST_F(FollowUpReportTest, PreviewIsDatedNowInTheContactReportForm) {
    const qint64 tom = addContact(QStringLiteral("Mr."), QStringLiteral("Tom Reed"));
    addDatedActivity(tom, kMarch1, QStringLiteral("First call"));
    open();
    RecordingViewer viewer;
    FollowUpReport(*data).preview(viewer);
    fakes.clockFake->advance(65);
    FollowUpReport(*data).preview(viewer);

    ASSERT_EQ(viewer.printed.size(), 2u);
    EXPECT_EQ(viewer.captions, QStringList({"Follow-up Report", "Follow-up Report"}));
    const QDateTime first(QDate(2026, 3, 14), QTime(9, 0));
    EXPECT_EQ(viewer.printed[0].value(1), QStringLiteral("3/14/2026, 9:00:00 AM"));
    // The second label is built from the first time plus 65 seconds, with the same formatting the
    // report uses.
    EXPECT_EQ(viewer.printed[1].value(1), dateLabelAt(first.addSecs(65)));
    // From the contact line onward, both previews print the same lines.
    EXPECT_EQ(viewer.printed[0].mid(2), viewer.printed[1].mid(2));
    EXPECT_TRUE(viewer.printed[0].contains(QStringLiteral("Description First call")));
}

TEST_F(FollowUpReportTest, PdfShowsEveryPrintedLine) {
    const qint64 tom = addContact(QStringLiteral("Mr."), QStringLiteral("Tom Reed"));
    // 40 activities with long descriptions make at least two pages, so the PDF's page count is
    // actually tested.
    for (int i = 1; i <= 40; ++i)
        addActivity(tom,
                    {{"FUDate", toDays(kLastYear.addDays(i))},
                     {"ContactMethod", "Visit"},
                     {"SaleStatus", "Purchase decision"},
                     {"RoleInSale", "Purchaser"},
                     {"ProductsInterestedIn", "Warehouse scanners"},
                     {"ExpextedOrderValue", 1000 * i},
                     {"ExpectedOrderDate", toDays(kMarch5.addDays(i))},
                     {"FUDescription",
                      QStringLiteral("Visit %1: went through the offer line by line and agreed "
                                     "on the next steps with the purchasing team.")
                          .arg(i)}});
    open();
    FollowUpReport form(*data);

    const ReportDocument document = form.report().layOut();
    ASSERT_GE(document.pages.size(), 2u);
    const QString path = outputPath(QStringLiteral("follow-up.pdf"));
    ASSERT_TRUE(form.report().writePdf(path));
    const QString text = pdfText(path);
    // pdfText ends each page with a form feed, so the number of form feeds must equal the laid-out
    // page count.
    EXPECT_EQ(text.count(QLatin1Char('\f')), qsizetype(document.pages.size()));
    // Every word of the printed lines must appear in the PDF text in the same order.
    EXPECT_TRUE(wordsInOrder(form.printedLines(), text));
    EXPECT_TRUE(text.contains(QStringLiteral("Follow-up Activities")));
    EXPECT_TRUE(text.contains(QStringLiteral("Visit 40:")));
}

} // namespace px
