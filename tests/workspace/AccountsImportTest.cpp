/*
 * Drives the accounts CSV import through runImport and checks two things: the message boxes it
 * returns and the rows it leaves in Accounts. One table-driven test shows that the header line
 * alone decides whether a file is read, pointed to the contacts import, or refused as
 * incompatible. The other tests check how columns map to fields through quoting, which records are
 * left out, and how each reason is counted in the final summary box. Table cases empty Accounts
 * first, because they share one open workspace.
 */
#include "ImportFixture.h"
#include "workspace/CsvHeaders.h"

namespace px {
namespace {

// The header exactly as a file holds it, ending in CRLF like every record line in these tests.
const QByteArray kHeader = QByteArray(kAccountsCsvHeader) + "\r\n";

class AccountsImportTest : public ImportFixture {
protected:
    // Feeds the bytes through the fixture as if the user had chosen a file named accounts.csv, and
    // returns every box shown, in order.
    Boxes importCsv(const QByteArray& bytes) {
        return runImport(&Workspace::importAccountsFromCsv, "accounts.csv", bytes);
    }
    // Names in AccountID order, which is the order the rows were added.
    QStringList accounts() {
        return column("SELECT AccountName AS v FROM Accounts ORDER BY AccountID");
    }
};

TEST_F(AccountsImportTest, TheHeaderDecidesWhetherTheFileIsRead) {
    const QByteArray body = "Acme,Large\r\n";
    // Quoting every header name and adding a trailing blank still match. A lowercased header is
    // refused as incompatible, so the match keeps letter case. A leading UTF-8 byte order mark is
    // passed over.
    const struct {
        const char* label;
        QByteArray file;
        Boxes boxes;
        int accounts;
    } cases[] = {
        {"header only", kHeader, {}, 0},
        {"every name quoted, then a blank",
         "\"" + QByteArray(kAccountsCsvHeader).replace(",", "\",\"") + "\" \r\n" + body,
         {added(1)},
         1},
        {"contacts header",
         QByteArray(kContactsCsvHeader) + "\r\n" + body,
         {{Kind::Information,
           "This is a \"Contacts\" NOT an \"Accounts\" CSV file. Please use Import -> Contacts "
           "from a CSV file... menu instead."}},
         0},
        {"other letter case",
         QByteArray(kAccountsCsvHeader).toLower() + "\r\n" + body,
         {{Kind::Error, "Incompatible CSV file."}},
         0},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + kHeader + body, {added(1)}, 1},
    };
    // Start each case from an empty table so the count covers only that case's rows.
    for (const auto& c : cases) {
        db.exec("DELETE FROM Accounts");
        EXPECT_EQ(importCsv(c.file), c.boxes) << c.label;
        EXPECT_EQ(stored("Accounts"), c.accounts) << c.label;
    }
}

TEST_F(AccountsImportTest, ColumnsGoToTheirFieldsAsWrittenQuotesAndAll) {
    // The one record quotes three things: a name holding a comma, a street holding a CRLF, and a
    // web address holding doubled quotes. Each value must land in its field with the CRLF kept and
    // each doubled quote read as one.
    EXPECT_EQ(
        importCsv(kHeader +
                  "\"Smith, Jones & Co\",Large,Mining,Ann,\"1 Quay St\r\nUnit 4\",Leeds,"
                  "Yorks,LS1,UK,PO 9,111,222,333,444,555,\"https://x.example/?a=\"\"b\"\"\"\r\n"),
        Boxes{added(1)});
    const char* const fields[] = {
        "AccountName",    "AccountSize",          "AccountIndustry", "AccountManager",
        "AccountStreet",  "AccountCity",          "AccountState",    "AccountPostalCode",
        "AccountCountry", "AccountPostOfficeBox", "AccountMainTel",  "AccountTel1",
        "AccountTel2",    "AccountFax1",          "AccountFax2",     "AccountWebPage"};
    const QStringList expected{"Smith, Jones & Co",
                               "Large",
                               "Mining",
                               "Ann",
                               "1 Quay St\r\nUnit 4",
                               "Leeds",
                               "Yorks",
                               "LS1",
                               "UK",
                               "PO 9",
                               "111",
                               "222",
                               "333",
                               "444",
                               "555",
                               "https://x.example/?a=\"b\""};
    // Sixteen fields, in the column order of the header.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT %1 FROM Accounts").arg(fields[i])), expected[i])
            << fields[i];
    // No column feeds Importance, so it stays NULL instead of taking a default.
    EXPECT_TRUE(db.scalar("SELECT Importance FROM Accounts").isNull());
    // The open accounts data set shows the new row, not only the database table.
    EXPECT_EQ(data->AccountsTable->text("AccountName"), "Smith, Jones & Co")
        << "the accounts page shows what was added";
}

TEST_F(AccountsImportTest, TakenNamesBlankNamesAndTooLongValuesAreLeftOutAndAccountedFor) {
    addAccounts({"Acme"});
    // 151 characters, one over the 150 allowed for the name.
    const QByteArray longName(151, 'N');
    // Sixteen fields, empty except the name at index 0 and 51 digits at index 12 (Tel 2), one over
    // its 50.
    QByteArrayList longTel(16);
    longTel[0] = "Gamma";
    longTel[12] = QByteArray(51, '7');
    // Records are numbered, the header being the first; the empty line is no record.
    EXPECT_EQ(importCsv(kHeader + " ACME \r\nBeta\r\nbeta\r\n\r\n  ,Large\r\n" + longName + "\r\n" +
                        longTel.join(',') + "\r\n"),
              (Boxes{added(1), leftOut("Line 6: 'Company' is too long (151 characters, at most "
                                       "150 are allowed).\n"
                                       "Line 7: 'Tel 2' is too long (51 characters, at most 50 "
                                       "are allowed).\n"
                                       "2 duplicate(s) skipped.\n"
                                       "1 empty line(s) skipped.\n"
                                       "1 record(s) without a name skipped.")}));
    // The file adds one name; the other row was there before.
    EXPECT_EQ(accounts(), (QStringList{"Acme", "Beta"}));
}

TEST_F(AccountsImportTest, EmptyLinesAreSkippedAndCounted) {
    // A line break inside quotes belongs to its value, even when it leaves a line empty.
    const struct {
        // In the first case four lines are empty: the one after the header, the CRLF and the lone
        // LF after the first record, and the final bare CR. The two CRLFs inside the quoted value
        // stay in that value.
        const char* label;
        QByteArray file;
        // The second case shows added(0) is still reported when only empty lines follow the
        // header. In the third, the empty line comes before the duplicate and its count comes
        // first too, unlike the test above.
        Boxes boxes;
        QStringList accounts;
    } cases[] = {
        {"between, after and inside records",
         kHeader + "\r\nAcme\r\n\r\n\n\"Beta\r\n\r\nCo\",Large\r\n\r",
         {added(2), leftOut("4 empty line(s) skipped.")},
         {"Acme", "Beta\r\n\r\nCo"}},
        {"nothing but empty lines after the header",
         kHeader + "\r\n\r\n",
         {added(0), leftOut("2 empty line(s) skipped.")},
         {}},
        {"with the other counts",
         kHeader + "Acme\r\n\r\nacme\r\n\r\n,Large\r\n",
         {added(1), leftOut("2 empty line(s) skipped.\n"
                            "1 duplicate(s) skipped.\n"
                            "1 record(s) without a name skipped.")},
         {"Acme"}},
    };
    for (const auto& c : cases) {
        // Each case begins with no accounts.
        db.exec("DELETE FROM Accounts");
        EXPECT_EQ(importCsv(c.file), c.boxes) << c.label;
        EXPECT_EQ(accounts(), c.accounts) << c.label;
    }
}

} // namespace
} // namespace px
