#include "data/TextPrefix.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace px {
namespace {

// Read from UTF-8, the start of a text is found exactly where QString::startsWith in any
// case finds it: ASCII read as bytes, every other letter as Qt folds it.
TEST(CaseInsensitivePrefix, FindsWhatQStringFindsInAnyLetterCase) {
    const QStringList texts = {
        "Zoë Adams", "zoe adams", "ZOË",   "Élodie",    "élan",  "Straße",  "STRASSE",
        "strasse",   "İpek",      "ipek",  "ΣΟΦΙΑ",     "σοφια", "ςοφια",   "",
        " Ann",      "ann",       "Ann",   "𝐀lpha",     "李雷",  "O'Brien", "o'brien",
        "Bob",       "bob",       "Bobby", "\u212Aate", "kate",  "ſam",     "Sam",
        "A\u0301na", "[bracket]", "@home", "Zed",
    };
    const QStringList prefixes = {
        "z", "ZO", "zoë",  "é",   "É",   "stra",    "STRAß", "strass", "i",     "İ", "σο",    "ΣΟΦ",
        "ς", " ",  "a",    "ANN", "𝐀",   "李",      "o'",    "bob",    "Bobby", "q", "Ann x", "%",
        "",  "K",  "KATE", "s",   "SAM", "a\u0301", "[",     "{",      "@",     "`"};
    for (const QString& prefix : prefixes) {
        const CaseInsensitivePrefix typed(prefix);
        for (const QString& text : texts)
            EXPECT_EQ(typed.startOf(text.toUtf8()), text.startsWith(prefix, Qt::CaseInsensitive))
                << "prefix '" << prefix.toStdString() << "', text '" << text.toStdString() << "'";
    }
}

} // namespace
} // namespace px
