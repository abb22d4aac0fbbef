/*
 * Checks the CSV reading helpers, from the simplest to the fullest. These are a comma split that
 * gives quotes no meaning (in an owning form and a view form that must agree), a check for a value
 * that opens with a quote, header trimming, and a record reader that follows standard CSV quoting
 * over lines decoded one by one with a Windows-1252 fallback. The last two tests read
 * allocatedBytes before and after a streaming call over a million separators, so a reader that
 * builds an object per line or per value fails them.
 */
#include "workspace/import/CsvReading.h"

#include "AllocatedBytes.h"

#include <gtest/gtest.h>

namespace px {
namespace {

// The cases fix the edge rules: one empty value after the last comma is dropped, so "a,b," gives
// two values while "a,," still keeps one empty value, a lone comma gives one empty value and an
// empty line gives none at all.
TEST(CsvReadingTest, SplitAtCommasKeepsEverythingBetweenThem) {
    const struct {
        const char* label;
        QString line;
        QStringList values;
    } cases[] = {
        {"plain", "a,b,c", {"a", "b", "c"}},
        {"quotes have no meaning", "Mr.,\"Smith, John\",x", {"Mr.", "\"Smith", " John\"", "x"}},
        {"two commas in a row", "a,,b", {"a", "", "b"}},
        {"trailing comma", "a,b,", {"a", "b"}},
        {"two trailing commas", "a,,", {"a", ""}},
        {"leading comma", ",a", {"", "a"}},
        {"a comma alone", ",", {""}},
        {"empty line", "", {}},
        {"blanks kept", " a , b ", {" a ", " b "}},
        {"no comma", "Title", {"Title"}},
        {"the title, name and value 10",
         "Mr.,John Smith,,,,,,,,,jsmith",
         {"Mr.", "John Smith", "", "", "", "", "", "", "", "", "jsmith"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitAtCommas(c.line), c.values) << c.label;
        // The views are turned into strings so both splitters are held to the same expected list.
        QStringList fromViews;
        for (QStringView view : splitViewsAtCommas(c.line))
            fromViews << view.toString();
        EXPECT_EQ(fromViews, c.values) << c.label;
    }
}

// A line counts as quoted only when some value of the naive split begins with a double quote; a
// quote in the middle or at the end of a value does not count, and the list and view overloads
// must agree.
TEST(CsvReadingTest, ShowsQuotingWhenAValueBeginsWithAQuote) {
    const struct {
        const char* label;
        QString line;
        bool quoted;
    } cases[] = {
        {"quoted comma", "Mr.,\"Smith, John\",x", true},
        {"quoted first value", "\"Mr.\",John", true},
        {"quote inside a value", "Mr.,John \"Jack\" Smith", false},
        {"quote at the end of a value", "Mr.,Smith\",x", false},
        {"no quote", "Mr.,John Smith", false},
        {"empty line", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(showsQuoting(splitAtCommas(c.line)), c.quoted) << c.label;
        EXPECT_EQ(showsQuoting(splitViewsAtCommas(c.line)), c.quoted) << c.label;
    }
}

// Only the ends are trimmed: blanks, tabs, C0 and C1 control characters, DEL, the no-break space
// and a leading U+FEFF all go, while blanks inside the line and letters outside ASCII stay, and a
// line of blanks becomes empty.
TEST(CsvReadingTest, TrimmedHeaderDropsBlanksAndControlCharactersAtBothEnds) {
    const QString header = QStringLiteral("Title,Name");
    const struct {
        const char* label;
        QString line;
        QString trimmed;
    } cases[] = {
        {"nothing to trim", header, header},
        {"trailing blank", header + " ", header},
        {"leading blanks", "  " + header, header},
        {"tab", "\t" + header + "\t", header},
        {"control characters", QString(QChar(0x01)) + header + QChar(0x1A), header},
        {"delete and C1 control", header + QChar(0x7F) + QChar(0x85), header},
        {"no-break space", header + QChar(0xA0), header},
        {"a second byte-order mark", QString(QChar(0xFEFF)) + header, header},
        {"inner blanks kept", " Title, Name ", "Title, Name"},
        {"blanks only", " \t ", ""},
        {"empty", "", ""},
        {"other letters kept", QString::fromUtf8("é,Ü"), QString::fromUtf8("é,Ü")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trimmedHeader(c.line), c.trimmed) << c.label;
}

// A comparable copy of the line and values of a CsvRecord; the defaulted == lets whole vectors of
// records be compared in one expectation.
struct Record {
    int line;
    QStringList values;
    bool operator==(const Record&) const = default;
};

void PrintTo(const Record& record, std::ostream* out) {
    *out << "line " << record.line << ": [" << record.values.join("|").toStdString() << "]";
}

// Runs the whole path from bytes to decoded lines to records, with Windows-1252 for lines that are
// not UTF-8, and keeps only the two fields compared here.
std::vector<Record> records(const QByteArray& file) {
    std::vector<Record> result;
    for (const CsvRecord& record :
         readCsvRecords(decodeCsvLines(file, LegacyCodePage::windows1252())))
        result.push_back({record.line, record.values});
    return result;
}

TEST(CsvReadingTest, ReadCsvRecordsReadsStandardCsv) {
    const struct {
        const char* label;
        QByteArray file;
        std::vector<Record> records;
    } cases[] = {
        {"plain", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        {"quoted commas", "a,\"b, c\",d", {{1, {"a", "b, c", "d"}}}},
        {"doubled quotes", "\"say \"\"hi\"\"\",x", {{1, {"say \"hi\"", "x"}}}},
        {"only a doubled quote", "\"\"\"\"", {{1, {"\""}}}},
        {"empty quoted value", "\"\",x", {{1, {"", "x"}}}},
        {"embedded CR LF",
         "\"one\r\ntwo\",x\r\nnext\r\n",
         {{1, {"one\r\ntwo", "x"}}, {3, {"next"}}}},
        {"embedded LF", "\"one\ntwo\"\nnext", {{1, {"one\ntwo"}}, {3, {"next"}}}},
        {"embedded CR", "\"one\rtwo\"\r\n", {{1, {"one\rtwo"}}}},
        {"embedded empty line", "\"one\n\ntwo\",x\n", {{1, {"one\n\ntwo", "x"}}}},
        {"fully quoted header",
         "\"Company\",\"Company Size\",\"Web Site\"\r\n",
         {{1, {"Company", "Company Size", "Web Site"}}}},
        {"line numbers after a multi-line record",
         "h\r\n\"a\r\nb\r\nc\",1\r\nd\r\n",
         {{1, {"h"}}, {2, {"a\r\nb\r\nc", "1"}}, {5, {"d"}}}},
        {"empty lines give no record", "a\n\n\r\nb\n", {{1, {"a"}}, {4, {"b"}}}},
        {"trailing comma gives an empty value", "a,b,", {{1, {"a", "b", ""}}}},
        {"two commas in a row", "a,,b", {{1, {"a", "", "b"}}}},
        {"text after the closing quote kept", "\"ab\"cd,e", {{1, {"abcd", "e"}}}},
        {"blank after the closing quote kept", "\"ab\" ,e", {{1, {"ab ", "e"}}}},
        {"quote inside an unquoted value", "ab\"cd,e\"", {{1, {"ab\"cd", "e\""}}}},
        {"blank before the quote", " \"a,b\"", {{1, {" \"a", "b\""}}}},
        {"unterminated quote runs to the end", "a,\"bc\nd,e\n", {{1, {"a", "bc\nd,e\n"}}}},
        {"unterminated quote on the last line", "a\n\"b", {{1, {"a"}}, {2, {"b"}}}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(records(c.file), c.records) << c.label;
}

// The quoted value starts on a UTF-8 line and ends on a line that is not valid UTF-8, so each
// physical line is decoded by its own rule before the reader joins them with the CR LF between
// them.
TEST(CsvReadingTest, ReadCsvRecordsKeepsDecodedText) {
    // A Windows-1252 line next to a UTF-8 line, with a quoted value spanning both.
    const QByteArray file = "\"Zo\xC3\xAB\r\nM\xFCller\",Jos\xE9\r\n";
    EXPECT_EQ(records(file),
              (std::vector<Record>{
                  {1, {QString::fromUtf8("Zoë\r\nMüller"), QString::fromUtf8("José")}}}));
}

// A million empty lines come first, then one record over three lines with a million trailing
// commas. The reader keeps only the 3 values asked for but counts all 1,000,003: a, the quoted
// value, and one more after each of the 1,000,001 commas that follow it. After the record one
// empty line is left, and line() then stands on the line after it.
TEST(CsvReadingTest, TheRecordReaderCountsEmptyLinesAndKeepsTheValuesAsked) {
    const QString text = QString(1'000'000, u'\n') + QStringLiteral("a,\"b\r\n\r\nc\",") +
                         QString(1'000'000, u',') + QStringLiteral("\r\n\r\n");
    const size_t before = allocatedBytes();
    CsvRecordReader reader(text, 3);
    CsvRecord record;
    ASSERT_TRUE(reader.next(record));
    EXPECT_EQ(reader.emptyLinesBefore(), 1'000'000);
    EXPECT_EQ(record.line, 1'000'001);
    EXPECT_EQ(record.values, (QStringList{"a", "b\r\n\r\nc", ""}));
    EXPECT_EQ(record.valueCount, 1'000'003);
    EXPECT_LT(allocatedBytes() - before, 4096u) << "an object per line or value";
    EXPECT_FALSE(reader.next(record));
    EXPECT_EQ(reader.emptyLinesBefore(), 1);
    EXPECT_EQ(reader.line(), 1'000'005);
}

// splitFirstValues fills exactly as many views as the vector holds and stops, so a million further
// commas cost no allocation, and a line with fewer values leaves the rest empty; lineShowsQuoting
// applies the quoting rule to raw bytes.
TEST(CsvReadingTest, SplitFirstValuesLooksNoFurtherThanItNeeds) {
    std::vector<QByteArrayView> values(3);
    const QByteArray many = "a,b,c" + QByteArray(1'000'000, ',');
    const size_t before = allocatedBytes();
    splitFirstValues(many, values);
    EXPECT_EQ(allocatedBytes(), before);
    EXPECT_EQ(values, (std::vector<QByteArrayView>{"a", "b", "c"}));
    splitFirstValues("x,,", values);
    EXPECT_EQ(values, (std::vector<QByteArrayView>{"x", "", ""}));
    EXPECT_TRUE(lineShowsQuoting("a,\"b"));
    EXPECT_TRUE(lineShowsQuoting("\"a"));
    EXPECT_FALSE(lineShowsQuoting("a\",b"));
}

} // namespace
} // namespace px
