/*
 * Checks TextPrefixIndex::firstStartingWith against a plain scan that uses QString::startsWith
 * without regard to letter case. The texts cover accented letters, ß against SS, dotted and
 * dotless I, Greek final sigma, a letter outside the basic plane, CJK, an empty text, a leading
 * space and duplicates. Every prefix is tried with an accept filter that takes all positions and
 * with one that takes only odd positions. That second filter forces the index to pass over
 * matching texts that are refused. A second test pins down the choice among equal texts and the
 * result for an empty index.
 */
#include "data/TextPrefixIndex.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace px {
namespace {

// The first position a pass over the texts finds, as the search did before the index.
int firstByPass(const QStringList& texts, const QString& prefix,
                const std::function<bool(int)>& accept) {
    // Returns the lowest position whose text matches and that accept takes, or -1 when none does.
    for (int i = 0; i < texts.size(); ++i)
        if (texts[i].startsWith(prefix, Qt::CaseInsensitive) && accept(i))
            return i;
    return -1;
}

TEST(TextPrefixIndex, FindsWhatAPassOverEveryTextFinds) {
    const QStringList texts = {
        "Zoë Adams", "zoe adams", "ZOË",   "Élodie",  "élan",    "Straße", "STRASSE", "strasse",
        "İpek",      "ipek",      "ΣΟΦΙΑ", "σοφια",   "ςοφια",   "",       " Ann",    "ann",
        "Ann",       "𝐀lpha",     "李雷",  "O'Brien", "o'brien", "Bob",    "bob",     "Bobby",
    };
    // The index is given only a count and a function that returns the text at a position, so it
    // reads the texts through that function.
    const TextPrefixIndex index(int(texts.size()), [&](int i) { return texts[i]; });
    const auto all = [](int) { return true; };
    // Refusing even positions makes a match at an even index useless, so the index must go on to a
    // later one just as the scan does.
    const auto odd = [](int i) { return i % 2 == 1; };
    const QStringList prefixes = {"z", "ZO", "zoë", "é",   "É",     "stra", "STRAß", "strass",
                                  "i", "İ",  "σο",  "ΣΟΦ", "ς",     " ",    "a",     "ANN",
                                  "𝐀", "李", "o'",  "bob", "Bobby", "q",    "Ann x", "%"};
    for (const QString& prefix : prefixes) {
        EXPECT_EQ(index.firstStartingWith(prefix, all), firstByPass(texts, prefix, all))
            << prefix.toStdString();
        EXPECT_EQ(index.firstStartingWith(prefix, odd), firstByPass(texts, prefix, odd))
            << prefix.toStdString();
    }
}

TEST(TextPrefixIndex, EqualTextsGiveTheFirstPositionAndNoTextsGiveNone) {
    const QStringList texts = {"b", "a", "A", "a"};
    const TextPrefixIndex index(int(texts.size()), [&](int i) { return texts[i]; });
    // "a", "A" and "a" at positions 1, 2 and 3 all match regardless of case, and the lowest, 1, is
    // returned.
    EXPECT_EQ(index.firstStartingWith("a", [](int) { return true; }), 1);
    // With positions up to 1 refused, position 2 ("A") is the first accepted match; its capital
    // letter does not matter.
    EXPECT_EQ(index.firstStartingWith("a", [](int i) { return i > 1; }), 2);
    EXPECT_EQ(index.firstStartingWith("a", [](int) { return false; }), -1);
    // Built with a count of zero, so the text function is never needed and every search gives -1.
    const TextPrefixIndex empty(0, [](int) { return QString(); });
    EXPECT_EQ(empty.firstStartingWith("a", [](int) { return true; }), -1);
}

} // namespace
} // namespace px
