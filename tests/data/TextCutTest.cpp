/*
 * Checks that cutText shortens a text to at most a given number of UTF-16 units without splitting
 * a character as the user sees it: a surrogate pair, a flag made of two such pairs, or a letter
 * with its combining mark. Each row of the table names its case, its input, a size and the
 * expected result. A second test checks a DataSet that has a declared text size: it cuts a value
 * the same way when the value is set and posted, and also when a longer value already stored is
 * read back on refresh.
 */
#include "data/TextCut.h"

#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/DataSet.h"
#include "platform/doubles/FakePlatform.h"

#include <gtest/gtest.h>

namespace px {
namespace {

struct CutCase {
    const char* label;
    QString text;
    int size;
    QString expected;
};

// Parameterised over CutCase rows, so each row becomes its own named test.
class TextCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(TextCutTest, CutsOnCharacterBoundaries) {
    const CutCase c = GetParam();
    EXPECT_EQ(cutText(c.text, c.size), c.expected);
}

const QString letters149(149, QLatin1Char('a'));
const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");                // two UTF-16 units
const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"); // DE, four units
const QString eAcute = QString::fromUtf8("e\xCC\x81");                      // e + combining acute

INSTANTIATE_TEST_SUITE_P(
    Table, TextCutTest,
    ::testing::Values(CutCase{"Fits", "abc", 5, "abc"}, CutCase{"ExactSize", "abc", 3, "abc"},
                      CutCase{"Longer", "abcdef", 3, "abc"}, CutCase{"ZeroSize", "abc", 0, ""},
                      CutCase{"EmojiAcrossTheLimit", letters149 + emoji, 150, letters149},
                      CutCase{"EmojiWithinTheLimit", letters149 + emoji, 151, letters149 + emoji},
                      CutCase{"FlagKeptWhole", "x" + flag, 3, "x"},
                      CutCase{"CombiningMarkStaysWithItsLetter", eAcute + "x", 1, ""},
                      CutCase{"LetterWithItsMark", eAcute + "x", 2, eAcute},
                      CutCase{"Accented", QString::fromUtf8("Zoë Müller"), 3,
                              QString::fromUtf8("Zoë")}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TextCutDataSetTest, ADeclaredSizeNeverStoresHalfACharacter) {
    ScopedFakePlatform fakes;
    TestDatabase db;
    Connection connection;
    openConnection(connection, db);
    db.exec("INSERT INTO People (CompanyID, Name) VALUES (1, 'Ann')");
    DataSet people("PeopleCompanyDet", connection, "People");
    // With a declared size of 150, the field keeps the same limit as the EmojiAcrossTheLimit case.
    people.declareTextSize("JobTitle", 150);
    people.open();

    people.edit();
    people.setValue("JobTitle", letters149 + emoji);
    // The cut already applies when the value is set, before anything is posted.
    EXPECT_EQ(people.text("JobTitle"), letters149);
    people.post();
    EXPECT_EQ(db.scalar("SELECT JobTitle FROM People").toString(), letters149);

    // A longer value written by another program is shown cut the same way.
    db.exec("UPDATE People SET JobTitle = ?", {letters149 + emoji + "tail"});
    // refresh() reads the row again, so the overlong stored value goes through the same cut on the
    // way in.
    people.refresh();
    EXPECT_EQ(people.text("JobTitle"), letters149);
}

} // namespace
} // namespace px
