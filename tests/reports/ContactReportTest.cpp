/*
 * Checks the contact report: page setup, the current contact's fields line by line, and the list
 * of suggested tactics given to each report object. A report can be previewed into a recording
 * viewer or laid out and written as PDF. Every print is dated at the fake clock's time. The last
 * test forces several pages and compares the page count with the form feeds in the extracted PDF
 * text.
 */
#include "reports/ContactReport.h"

#include "ReportFixture.h"
#include "data/DateTimes.h"
#include "platform/Platform.h"

namespace px {

namespace {

// The date label of a report printed at the fake clock's time.
QString dateLabelAt(const QDateTime& moment) {
    // Formats the label with the regional short date and long time, so the expectations follow the
    // regional settings rather than a fixed string.
    return regional().formatShortDate(moment.date()) + QStringLiteral(", ") +
           regional().formatLongTime(moment.time());
}

} // namespace

class ContactReportTest : public ReportFixture {
protected:
    // The comments text is a parameter so the PDF test can pass a very long one.
    void addFilledContact(const QString& comments = QStringLiteral("Prefers morning meetings.")) {
        // The contact belongs to the fixture's first company. Dates are stored as day numbers
        // through toDays.
        addRow("People", {{"CompanyID", firstCompany()},
                          {"Title", "Dr."},
                          {"Name", "Helen Carter"},
                          {"Gender", "Female"},
                          {"PersonType", "Customer"},
                          {"CustoemrImportance", "High"},
                          {"Language", "English, French"},
                          {"Household", "Full nest I"},
                          {"Spouse", "Mark Carter"},
                          {"Children", "Two"},
                          {"Birthday", toDays(QDate(1975, 6, 21))},
                          {"Anniversary", toDays(QDate(2001, 9, 8))},
                          {"HAStreet", "12 Elm Street"},
                          {"HACity", "Springfield"},
                          {"HAState", "IL"},
                          {"HAPostalCode", "62704"},
                          {"HACountry", "USA"},
                          {"HAPostOfficeBox", "PO Box 17"},
                          {"PrimaryTel", "555-0100"},
                          {"Mobile", "555-0101"},
                          {"TelH1", "555-0102"},
                          {"TelH2", "555-0103"},
                          {"FaxH", "555-0104"},
                          {"Email1", "helen@example.com"},
                          {"Email2", "h.carter@example.org"},
                          {"HomePage", "www.carter.example"},
                          {"ProspectingMethod", "Networking"},
                          {"Innovation", "Early adopters"},
                          {"ApproachType", "Consultative"},
                          {"Ethnic", "Irish"},
                          {"Hobbies", "Sailing"},
                          {"Profession", "Engineer"},
                          {"JobTitle", "Chief Engineer"},
                          {"Company", "Carter Works"},
                          {"Department", "Design"},
                          {"CompanySize", "Medium"},
                          {"Industry", "Retail"},
                          {"EducationLevel", "Master's"},
                          {"Income", "50,000 - 59,999"},
                          {"BAStreet", "400 Main Street"},
                          {"BACity", "Chicago"},
                          {"BAState", "IL"},
                          {"BAPostalCode", "60601"},
                          {"BACountry", "USA"},
                          {"MailingAddress", "Business"},
                          {"BillingAddress", "Home"},
                          {"TelMain", "555-0200"},
                          {"TelCallback", "helen.carter@carterworks.example"},
                          {"TelB1", "555-0201"},
                          {"TelB2", "555-0202"},
                          {"Ext", "12"},
                          {"FaxB1", "555-0203"},
                          {"WebPage", "www.carterworks.example"},
                          {"AssistantName", "Tom Reed"},
                          {"ManagerName", "Ann Lee"},
                          {"Info", comments}});
    }

    // What the report prints above the tactics for the filled contact.
    static QStringList filledContactLines(const QString& dateLabel) {
        // Several fields share a line. Empty values print their label alone, such as "Telex" and
        // "Fax 2". The TelCallback value is printed after the "Email" label, and a blank line
        // follows the business address.
        return {"Contact Report",
                dateLabel,
                "Title Dr. Name Helen Carter",
                "Gender Female Type Customer Importance High",
                "Language(s) English, French",
                "Lifecycle Position Full nest I Spouse/Partner Mark Carter",
                "Children Two",
                "Birthday 6/21/1975 Anniversary 9/8/2001",
                "Home Address 12 Elm Street",
                "Springfield IL 62704 USA",
                "PO Box 17",
                "Home and personal telephone(s), fax, email(s), and URL",
                "Primary Tel 555-0100 Mobile 555-0101",
                "Tel 1 555-0102 Tel 2 555-0103",
                "Fax 555-0104 Telex",
                "Email 1 helen@example.com Email 2 h.carter@example.org",
                "Home Page www.carter.example",
                "Prospecting Method Networking Diffusion of Innovation Early adopters",
                "First Time Approach Method Consultative",
                "Ethnic Interest Irish Hobbies Sailing",
                "Profession Engineer Job Title Chief Engineer",
                "Company Carter Works Department Design",
                "Company Size Medium Industry Retail Education Master's Income 50,000 - 59,999",
                "Business Address 400 Main Street",
                "Chicago IL 60601 USA",
                "",
                "Mailing Address Business Billing Address Home",
                "Business telephone(s), fax(es), and URL",
                "Main Tel 555-0200 Email helen.carter@carterworks.example",
                "Tel 1 555-0201 Tel 2 555-0202 Ext 12",
                "Fax 1 555-0203 Fax 2",
                "Web Site www.carterworks.example",
                "Assistant Name Tom Reed Manager Name Ann Lee",
                "Comments Prefers morning meetings.",
                "Suggested Tactics"};
    }
};

TEST_F(ContactReportTest, IsAnA4PortraitReportWithFiveMillimetreMargins) {
    open();
    // An empty tactics list is enough to check the page setup.
    ContactReport form(*data, {});
    const Report& report = form.report();
    EXPECT_EQ(report.caption, QStringLiteral("Contact Report"));
    EXPECT_EQ(report.paper, QPageSize::A4);
    EXPECT_EQ(report.orientation, QPageLayout::Portrait);
    EXPECT_EQ(report.margins, QMarginsF(5, 5, 5, 5));
}

// Tactics follow the heading in the order given, and an empty tactic keeps its own blank line.
TEST_F(ContactReportTest, PrintsTheCurrentContactLineByLineThenItsTactics) {
    addFilledContact();
    open();
    ContactReport form(*data, {"Be direct and brief.", "", "Show results early."});

    QStringList expected = filledContactLines(QStringLiteral("3/14/2026, 9:00:00 AM"));
    expected << "Be direct and brief."
             << ""
             << "Show results early.";
    EXPECT_EQ(form.printedLines(), expected);
}

// A report built right after one with tactics prints none of them, so each report holds only its
// own list.
TEST_F(ContactReportTest, EmptyTacticsPrintTheHeadingWithNothingBelowIt) {
    addFilledContact();
    open();
    ContactReport earlier(*data, {"An earlier tactic"});
    ContactReport form(*data, {});
    const QStringList lines = form.printedLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.back(), QStringLiteral("Suggested Tactics"));
    EXPECT_FALSE(lines.contains(QStringLiteral("An earlier tactic")));
}

// Each preview comes from a temporary report and is stamped at the clock's time. Sixty-five
// seconds later, 9:00:00 becomes 9:01:05.
TEST_F(ContactReportTest, CommandPreviewsTheReportDatedNowWithTheTactics) {
    addFilledContact();
    open();
    RecordingViewer viewer;
    ContactReport(*data, {"Tactic one", "Tactic two"}).preview(viewer);
    fakes.clockFake->advance(65);
    ContactReport(*data, {}).preview(viewer);

    ASSERT_EQ(viewer.printed.size(), 2u);
    EXPECT_EQ(viewer.captions, QStringList({"Contact Report", "Contact Report"}));
    const QDateTime first(QDate(2026, 3, 14), QTime(9, 0));
    // Pins the helper to a literal label, so the later comparisons cannot pass with a wrong
    // helper.
    EXPECT_EQ(dateLabelAt(first), QStringLiteral("3/14/2026, 9:00:00 AM"));
    QStringList expected = filledContactLines(dateLabelAt(first));
    expected << "Tactic one"
             << "Tactic two";
    EXPECT_EQ(viewer.printed[0], expected);
    EXPECT_EQ(viewer.printed[1], filledContactLines(dateLabelAt(first.addSecs(65))));
    // Entry 1 of each print is its date label, and the two must differ.
    EXPECT_NE(viewer.printed[0][1], viewer.printed[1][1]);
}

// A 40-word comment and 60 long tactics are meant to need at least two pages. The form-feed count
// in the PDF text must match the laid-out page count.
TEST_F(ContactReportTest, PdfShowsEveryPrintedLineWithALongCommentAndManyTactics) {
    QStringList comment;
    for (int i = 1; i <= 40; ++i)
        comment << QStringLiteral("remark%1").arg(i);
    addFilledContact(comment.join(QLatin1Char(' ')));
    open();
    QStringList tactics;
    for (int i = 1; i <= 60; ++i)
        tactics << QStringLiteral("Tactic %1: keep the conversation on the customer's goals and "
                                  "come back to the figures that matter to them.")
                       .arg(i);
    ContactReport form(*data, tactics);

    // layOut gives the pages without writing a file, so the page count can be checked first.
    const ReportDocument document = form.report().layOut();
    ASSERT_GE(document.pages.size(), 2u);
    const QString path = outputPath(QStringLiteral("contact.pdf"));
    ASSERT_TRUE(form.report().writePdf(path));
    const QString text = pdfText(path);
    EXPECT_EQ(text.count(QLatin1Char('\f')), qsizetype(document.pages.size()));
    EXPECT_TRUE(wordsInOrder(form.printedLines(), text));
    // The last word of the comment and the last tactic must both reach the PDF, so nothing at the
    // end is cut off.
    EXPECT_TRUE(text.contains(QStringLiteral("remark40")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tactic 60:")));
}

} // namespace px
