/*
 * Checks the account report: its page setup, the ordered lines it prints for the current account,
 * and that one report object reads the current account and the clock again on every preview.
 * printedLines gives the report's text line by line. A recording viewer captures each preview's
 * caption and lines. PDF output is checked by extracting its text and matching the printed words
 * in order.
 */
#include "reports/AccountReport.h"

#include "ReportFixture.h"
#include "platform/Platform.h"

namespace px {

class AccountReportTest : public ReportFixture {
protected:
    // Adds one account with every field filled, then a second with only a name, so moving the
    // table to the next row gives a different account.
    void addFilledAccount() {
        addRow("Accounts", {{"AccountName", "Northwind Traders"},
                            {"AccountSize", "Medium-large"},
                            {"AccountIndustry", "Food and Beverage"},
                            {"Importance", "High"},
                            {"TaxRegNo", "TX-4471-88"},
                            {"TaxAuthService", "Central Revenue Office"},
                            {"AccountManager", "Laura Finch"},
                            {"AccountStreet", "1 Harbour Road"},
                            {"AccountCity", "Portsmouth"},
                            {"AccountState", "Hampshire"},
                            {"AccountPostalCode", "PO1 3AX"},
                            {"AccountCountry", "UK"},
                            {"AccountPostOfficeBox", "PO Box 88"},
                            {"LocalStreet", "27 Mill Lane"},
                            {"LocalCity", "Leeds"},
                            {"LocalPostalCode", "LS1 4AP"},
                            {"LocalCountry", "UK"},
                            {"AccountMainTel", "+44 23 9200 0000"},
                            {"AccountTel1", "+44 23 9200 0001"},
                            {"AccountTel2", "+44 23 9200 0002"},
                            {"AccountFax1", "+44 23 9200 0009"},
                            {"AccountWebPage", "www.northwind.example"},
                            {"Comments", "Orders every quarter."}});
        addRow("Accounts", {{"AccountName", "Zephyr Tools"}});
    }

    // Expected lines for the filled account. A label with no value prints alone, as "Fax 2" does.
    // The headquarters address spans three lines and the local address two, followed by one blank
    // line.
    static QStringList northwindLines(const QString& dateLabel) {
        return {"Account Report",
                dateLabel,
                "Account Name Northwind Traders",
                "Account Size Medium-large",
                "Industry Food and Beverage",
                "Importance High",
                "Tax Registration Number TX-4471-88",
                "Tax Authority Service Central Revenue Office",
                "Salesperson (Account Manager) Laura Finch",
                "Headquarters Address 1 Harbour Road",
                "Portsmouth Hampshire PO1 3AX UK",
                "PO Box 88",
                "Local Address 27 Mill Lane",
                "Leeds LS1 4AP UK",
                "",
                "Main Tel +44 23 9200 0000",
                "Tel 1 +44 23 9200 0001",
                "Tel 2 +44 23 9200 0002",
                "Fax 1 +44 23 9200 0009",
                "Fax 2",
                "Web Site www.northwind.example",
                "Comments Orders every quarter."};
    }
};

TEST_F(AccountReportTest, IsAnA4PortraitReportWithFiveMillimetreMargins) {
    open();
    AccountReport form(*data);
    EXPECT_EQ(form.report().caption, QStringLiteral("Account Report"));
    EXPECT_EQ(form.report().paper, QPageSize::A4);
    EXPECT_EQ(form.report().orientation, QPageLayout::Portrait);
    EXPECT_EQ(form.report().margins, QMarginsF(5, 5, 5, 5));
}

// Only the date label depends on the clock. The rest comes from the filled account.
TEST_F(AccountReportTest, PrintsTheCurrentAccountLineByLine) {
    addFilledAccount();
    open();
    AccountReport form(*data);
    EXPECT_EQ(form.printedLines(), northwindLines(QStringLiteral("3/14/2026, 9:00:00 AM")));
}

// The same report is previewed twice. Between previews the table moves to the second account and
// the clock advances, and the second print must reflect both changes.
TEST_F(AccountReportTest, OneTemplateServesEveryPreviewWithTheCurrentAccountAndTime) {
    addFilledAccount();
    open();
    AccountReport form(*data);
    RecordingViewer viewer;
    form.preview(viewer);
    data->AccountsTable->next();
    // 3600 + 60 seconds is one hour and one minute, so 9:00:00 AM becomes 10:01:00 AM.
    fakes.clockFake->advance(3600 + 60);
    form.preview(viewer);

    ASSERT_EQ(viewer.printed.size(), 2u);
    EXPECT_EQ(viewer.captions, QStringList({"Account Report", "Account Report"}));
    EXPECT_EQ(viewer.printed[0], northwindLines(QStringLiteral("3/14/2026, 9:00:00 AM")));
    // Entries 1 and 2 of the second print are the date label and the account-name line.
    EXPECT_EQ(viewer.printed[1].mid(1, 2),
              QStringList({"3/14/2026, 10:01:00 AM", "Account Name Zephyr Tools"}));
    // After the previews, the date label element still holds the time of the last preview.
    EXPECT_EQ(form.dateLabel().caption, QStringLiteral("3/14/2026, 10:01:00 AM"));
}

TEST_F(AccountReportTest, PdfShowsEveryPrintedLineInOrder) {
    addFilledAccount();
    open();
    AccountReport form(*data);
    const QString path = outputPath(QStringLiteral("account.pdf"));
    ASSERT_TRUE(form.report().writePdf(path));
    const QString text = pdfText(path);
    // Exactly one form feed is expected for this one-page report.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
    EXPECT_TRUE(wordsInOrder(form.printedLines(), text));
}

} // namespace px
