/*
 * Checks the lookup data analysis. The percent helpers round to two decimals in a given separator.
 * analyseContacts sorts the current company's contacts into customers, prospects and neither,
 * splits customers by importance, and counts high-importance customers over eight list fields.
 * runLookupDataAnalysis either shows an information message or previews a report with a pie of the
 * three groups. The fixture fixes the clock so the report's date line is known, and run returns
 * what the viewer printed on that call.
 */
#include "analysis/LookupAnalysis.h"

#include "AnalysisFixture.h"
#include "PdfText.h"
#include "analysis/LookupAnalysisReport.h"

#include <QFile>
#include <QTemporaryDir>

namespace px {
namespace {

TEST(LookupAnalysisPercentTest, TwoDecimalsHalvesAwayFromZeroInTheUsersSeparator) {
    // Each case is x out of b, the separator, and the written percent. The halves are rounded away
    // from zero: 1/8 is 12.5, written "12.50". 1/800 is 0.125, written "0.13", and 1/4000 is
    // 0.025, written "0.03". A base of 0 writes "0.00".
    const struct {
        qint32 x, b;
        char separator;
        const char* written;
    } cases[] = {
        {1, 3, '.', "33.33"},
        {2, 3, '.', "66.67"},
        {1, 1, '.', "100.00"},
        {0, 7, '.', "0.00"},
        {1, 8, '.', "12.50"},
        {1, 800, '.', "0.13"},
        {1, 32, '.', "3.13"},
        {3, 800, '.', "0.38"},
        {1, 4000, '.', "0.03"},
        {2, 3, ',', "66,67"},
        {1, 6, ',', "16,67"},
        {5, 0, '.', "0.00"},
        {100000, 100000, '.', "100.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatPercent(c.x, c.b, QLatin1Char(c.separator)), QString::fromLatin1(c.written))
            << c.x << "/" << c.b;
    // percent returns the unrounded value; only formatPercent rounds.
    EXPECT_DOUBLE_EQ(percent(1, 3), 100.0 / 3);
    EXPECT_DOUBLE_EQ(percent(2, 4), 50.0);
}

class LookupAnalysisTest : public AnalysisFixture {
protected:
    void SetUp() override {
        // The date line of every report in these tests follows this fixed time, which reportOf
        // expects.
        fakes.clockFake->current = QDateTime(QDate(2026, 3, 14), QTime(9, 5, 7));
    }

    // Runs the analysis as the Tools command does; returns what the preview printed, or
    // nothing when no report was shown.
    QStringList run() {
        // Comparing the viewer's print count before and after tells whether this call showed a
        // report at all.
        const size_t before = viewer.printed.size();
        runLookupDataAnalysis(contacts(), viewer);
        if (viewer.printed.size() == before)
            return {};
        EXPECT_EQ(viewer.captions.back(), QStringLiteral("Lookup Data Analysis Report"));
        return viewer.printed.back();
    }

    // Every message box shown must be informational; their texts are returned in the order shown.
    QStringList messages() const {
        QStringList texts;
        for (const auto& box : fakes.boxes->shown) {
            EXPECT_EQ(box.kind, FakeMessageBoxes::Kind::Information) << box.text.toStdString();
            texts << box.text;
        }
        return texts;
    }

    // A report prints the title, the date line, the analysis text and then the pie lines.
    static QStringList reportOf(const QStringList& text, const QStringList& pie) {
        return QStringList{QStringLiteral("Lookup Data Analysis Report"),
                           QStringLiteral("3/14/2026, 9:05:07 AM")} +
               text + pie;
    }

    // Customers of every importance, prospects and entries that are neither, with the
    // three high-importance customers spread over the eight dimensions: some fields
    // null, some empty, some holding a text that is not in the list.
    void addMixedCompany() {
        // A null field is counted under Unidentified. An empty field or text outside the list,
        // such as High three's empty gender or its lower-case education, is counted nowhere.
        addContact("High one", {{"PersonType", "Customer"},
                                {"CustoemrImportance", "High"},
                                {"Gender", "Male"},
                                {"Household", "Single"},
                                {"EducationLevel", "PhD"},
                                {"Industry", "Law"},
                                {"CompanySize", "Small"},
                                {"Income", "< 15,000"},
                                {"ProspectingMethod", "Cold canvass"},
                                {"ApproachType", "Assessment"},
                                {"Innovation", "Innovator"}});
        addContact("High two", {{"PersonType", "Customer"},
                                {"CustoemrImportance", "High"},
                                {"Gender", "Male"},
                                {"EducationLevel", "Master's"},
                                {"CompanySize", "Huge"},
                                {"Income", "> 250,000"},
                                {"ProspectingMethod", "Other"}});
        addContact("High three", {{"PersonType", "Customer"},
                                  {"CustoemrImportance", "High"},
                                  {"Gender", ""},
                                  {"Household", "Married with no children"},
                                  {"EducationLevel", "bachelor's"},
                                  {"Industry", "Law"},
                                  {"Income", "< 15,000"},
                                  {"ApproachType", "Other"}});
        addContact(
            "Medium",
            {{"PersonType", "Customer"}, {"CustoemrImportance", "Medium"}, {"Gender", "Female"}});
        addContact("Low", {{"PersonType", "Customer"}, {"CustoemrImportance", "Low"}});
        addContact("No importance", {{"PersonType", "Customer"}});
        addContact("Lower-case high", {{"PersonType", "Customer"}, {"CustoemrImportance", "high"}});
        addContact("Empty importance", {{"PersonType", "Customer"}, {"CustoemrImportance", ""}});
        addContact("Prospect one", {{"PersonType", "Prospect"}});
        addContact("Prospect two", {{"PersonType", "Prospect"}, {"CustoemrImportance", "High"}});
        addContact("Lower-case customer",
                   {{"PersonType", "customer"}, {"CustoemrImportance", "High"}});
        addContact("No type");
        // Belongs to another company, so it is left out of every count.
        addContactOfAnotherCompany("Elsewhere",
                                   {{"PersonType", "Customer"}, {"CustoemrImportance", "High"}});
    }
};

TEST_F(LookupAnalysisTest, MixedContactsGiveEveryLineOfBothBlocksAndThePie) {
    addMixedCompany();
    open();
    const QStringList summary = {
        "Total number of records = 12 [100%]",
        "Number of customers = 6 [50.00%]",
        "Number of prospects = 2 [16.67%]",
        "Number of unidentified entries (neither customer nor prospect) = 4 [33.33%]",
        "",
        "Number of high-importance customers = 3 [50.00%]",
        "Number of medium-importance customers = 1 [16.67%]",
        "Number of low-importance customers = 1 [16.67%]",
        "Number of unidentified-importance customers = 1 [16.67%]",
        "",
        "",
    };
    const QStringList detail = {
        "High-importance customers' data analysis:",
        "1. Gender analysis:",
        "(Male):2 [66.67%]",
        "",
        "2. Household lifecycle position analysis:",
        "(Single):1 [33.33%]",
        "(Married with no children):1 [33.33%]",
        "(Unidentified):1 [33.33%]",
        "",
        "3. Level of education analysis:",
        "(PhD): 1 [33.33%]",
        "(Master's): 1 [33.33%]",
        "",
        "4. Industry analysis:",
        "Working in (Law): 2 [66.67%]",
        "Working in (Unidentified): 1 [33.33%]",
        "",
        "5. Company size analysis:",
        "Working for (Small) size companies: 1 [33.33%]",
        "Working for (Huge) size companies: 1 [33.33%]",
        "Working for (Unidentified) size companies: 1 [33.33%]",
        "",
        "6. Income analysis:",
        "(< 15,000): 2 [66.67%]",
        "(> 250,000): 1 [33.33%]",
        "",
        "7. Used prospecting methods' analysis:",
        "(Cold canvass): 1 [33.33%]",
        "(Other): 1 [33.33%]",
        "(Unidentified): 1 [33.33%]",
        "",
        "8. First time approach methods' analysis:",
        "(Assessment): 1 [33.33%]",
        "(Other): 1 [33.33%]",
        "(Unidentified): 1 [33.33%]",
    };
    // The data set is moved off the first record so the check that follows shows the analysis
    // moving it back to 0.
    contacts().moveTo(5);

    const AnalysisResult result = analyseContacts(contacts(), QLatin1Char('.'));
    EXPECT_EQ(result.outcome, AnalysisOutcome::Analysed);
    EXPECT_EQ(result.summary, summary);
    EXPECT_EQ(result.detail, detail);
    EXPECT_EQ(contacts().currentIndex(), 0);

    // Pie values drop trailing zeros: 50.00 becomes "50".
    const QStringList pie = {"Customers: 50", "Prospects: 16.67", "Unidentified: 33.33"};
    EXPECT_EQ(run(), reportOf(summary + detail, pie));
    EXPECT_TRUE(messages().isEmpty());
    // A second run writes the same text again, not a longer one.
    EXPECT_EQ(run(), reportOf(summary + detail, pie));
}

// The supplier counts as unidentified. Without customers only the message appears, the report text
// is empty, and the pie has no Customers slice at 0.
TEST_F(LookupAnalysisTest, AllProspectsShowTheMessageThenAnEmptyTextAndTheirSlices) {
    addContact("A", {{"PersonType", "Prospect"}});
    addContact("B", {{"PersonType", "Prospect"}, {"Gender", "Male"}});
    addContact("C", {{"PersonType", "Supplier"}});
    open();
    // Starting at the first record shows that the analysis itself moves the data set.
    contacts().first();

    EXPECT_EQ(run(), reportOf({}, {"Prospects: 66.67", "Unidentified: 33.33"}));
    EXPECT_EQ(messages(),
              QStringList{"No analysis available. Your data does not contain customers."});
    // Without customers the data set stays on the last contact it visited.
    EXPECT_EQ(contacts().currentIndex(), 2);
}

// Lower-case "high" does not count as high importance, so there is no detail analysis. The pie
// still shows all three groups at one third each, and the data set goes back from the last record
// to the first.
TEST_F(LookupAnalysisTest, NoHighImportanceCustomerShowsTheMessageAndThePieOnly) {
    addContact("A", {{"PersonType", "Customer"}, {"CustoemrImportance", "Medium"}});
    addContact("B", {{"PersonType", "Customer"}, {"CustoemrImportance", "high"}});
    addContact("C", {{"PersonType", "Prospect"}});
    open();
    contacts().last();

    EXPECT_EQ(run(), reportOf({}, {"Customers: 33.33", "Prospects: 33.33", "Unidentified: 33.33"}));
    EXPECT_EQ(messages(), QStringList{"No analysis available. Your data does not contain "
                                      "high-importance customers."});
    EXPECT_EQ(contacts().currentIndex(), 0);
}

// With no contact in the current company, only the message appears and the viewer gets no preview.
TEST_F(LookupAnalysisTest, NoContactOfTheCompanyShowsNoReport) {
    addContactOfAnotherCompany("Elsewhere", {{"PersonType", "Customer"}});
    open();

    EXPECT_TRUE(run().isEmpty());
    EXPECT_TRUE(viewer.captions.isEmpty());
    EXPECT_EQ(messages(), QStringList{"The database is empty."});
}

// Zero counts still get their lines at 0.00%, while the pie leaves zero groups out. The total line
// is written as [100%] without decimals.
TEST_F(LookupAnalysisTest, OnlyCustomersGiveOneSliceAndZeroCountsStillHaveTheirLines) {
    addContact("A", {{"PersonType", "Customer"}, {"CustoemrImportance", "High"}});
    open();

    const QStringList printed = run();
    const QStringList expectedStart = {
        "Lookup Data Analysis Report",
        "3/14/2026, 9:05:07 AM",
        "Total number of records = 1 [100%]",
        "Number of customers = 1 [100.00%]",
        "Number of prospects = 0 [0.00%]",
        "Number of unidentified entries (neither customer nor prospect) = 0 [0.00%]",
        "",
        "Number of high-importance customers = 1 [100.00%]",
        "Number of medium-importance customers = 0 [0.00%]",
        "Number of low-importance customers = 0 [0.00%]",
        "Number of unidentified-importance customers = 0 [0.00%]",
    };
    ASSERT_GE(printed.size(), expectedStart.size());
    EXPECT_EQ(printed.mid(0, expectedStart.size()), expectedStart);
    EXPECT_EQ(printed.back(), QStringLiteral("Customers: 100"));
    EXPECT_FALSE(printed.contains(QStringLiteral("Prospects: 0")));
    // Every field null: each section has its unidentified line only.
    EXPECT_TRUE(printed.contains(QStringLiteral("(Unidentified):1 [100.00%]")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Working in (Unidentified): 1 [100.00%]")));
}

TEST_F(LookupAnalysisTest, ValuesOutsideTheListsLeaveTheHeadingsAndTheSeparators) {
    // The values cover a quote, the LIKE wildcards '%' and '_', a trailing space, a 5000-character
    // value, a number without its comma and non-Latin text. None of them equals a list entry, and
    // none is null, so each section keeps its heading and separator with no value line, not even
    // Unidentified.
    addContact("A", {{"PersonType", "Customer"},
                     {"CustoemrImportance", "High"},
                     {"Gender", "male"},
                     {"Household", "x' OR 1=1 --"},
                     {"EducationLevel", "%"},
                     {"Industry", "Law "},
                     {"CompanySize", QString(5000, QLatin1Char('L'))},
                     {"Income", "15000"},
                     {"ProspectingMethod", "_"},
                     {"ApproachType", "Другое"}});
    open();

    const AnalysisResult result = analyseContacts(contacts(), QLatin1Char('.'));
    const QStringList detail = {
        "High-importance customers' data analysis:",
        "1. Gender analysis:",
        "",
        "2. Household lifecycle position analysis:",
        "",
        "3. Level of education analysis:",
        "",
        "4. Industry analysis:",
        "",
        "5. Company size analysis:",
        "",
        "6. Income analysis:",
        "",
        "7. Used prospecting methods' analysis:",
        "",
        "8. First time approach methods' analysis:",
    };
    EXPECT_EQ(result.detail, detail);
}

TEST_F(LookupAnalysisTest, PercentagesUseTheRegionalDecimalSeparator) {
    // The regional fake supplies the separator the analysis uses, giving 1 of 3 as "33,33" and 2
    // of 3 as "66,67".
    fakes.regionalFake->decimalSeparatorOverride = QLatin1Char(',');
    addContact("A", {{"PersonType", "Customer"}, {"CustoemrImportance", "High"}});
    addContact("B", {{"PersonType", "Prospect"}});
    addContact("C", {{"PersonType", "Prospect"}});
    open();

    const QStringList printed = run();
    EXPECT_TRUE(printed.contains(QStringLiteral("Number of customers = 1 [33,33%]")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Number of prospects = 2 [66,67%]")));
}

// The contact is edited but not posted. The analysis sees the new type and importance, and the row
// in the database holds them afterwards, so the pending edit is saved before counting.
TEST_F(LookupAnalysisTest, ThePendingEditOfTheCurrentContactIsSavedFirst) {
    addContact("A", {{"PersonType", "Prospect"}});
    open();
    contacts().edit();
    contacts().setValue(QStringLiteral("PersonType"), QStringLiteral("Customer"));
    contacts().setValue(QStringLiteral("CustoemrImportance"), QStringLiteral("High"));

    const AnalysisResult result = analyseContacts(contacts(), QLatin1Char('.'));
    EXPECT_EQ(result.outcome, AnalysisOutcome::Analysed);
    EXPECT_EQ(result.counts.high, 1);
    EXPECT_EQ(db.scalar("SELECT PersonType FROM People WHERE Name = 'A'").toString(),
              QStringLiteral("Customer"));
}

TEST_F(LookupAnalysisTest, TheReportPrintsAsPdfWithItsTextAndChart) {
    addMixedCompany();
    open();
    LookupAnalysisReport report(analyseContacts(contacts(), QLatin1Char('.')));
    EXPECT_EQ(report.objectName(), QStringLiteral("LDAReport"));
    EXPECT_EQ(report.dateLabel().caption, QStringLiteral("3/14/2026, 9:05:07 AM"));
    ASSERT_EQ(report.slices().size(), 3u);
    // Slices follow the pie lines: customers green, prospects blue, unidentified red.
    EXPECT_EQ(report.slices()[0].color, QColor(0, 128, 0));
    EXPECT_EQ(report.slices()[1].color, QColor(0, 0, 255));
    EXPECT_EQ(report.slices()[2].color, QColor(255, 0, 0));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("analysis.pdf"));
    ASSERT_TRUE(report.report().writePdf(path));
    const QString text = pdfText(path);
    // Setting PX_KEEP_PDF keeps a copy of the written PDF at that path for inspection.
    if (qEnvironmentVariableIsSet("PX_KEEP_PDF"))
        QFile::copy(path, qEnvironmentVariable("PX_KEEP_PDF"));
    // The memo's lines, then the chart's title, legend and marks.
    QStringList memo = report.memo().lines;
    // The title and then every memo line must appear in that order in the extracted text.
    EXPECT_TRUE(wordsInOrder(QStringList{"Lookup Data Analysis Report"} + memo, text));
    EXPECT_TRUE(wordsInOrder({"Customers/Prospects/Unidentified Ratio"}, text));
    // Each legend entry shows the group's percent before its name.
    for (const char* legend : {"50% Customers", "16.67% Prospects", "33.33% Unidentified"})
        EXPECT_TRUE(wordsInOrder({QString::fromLatin1(legend)}, text)) << legend;
}

} // namespace
} // namespace px
