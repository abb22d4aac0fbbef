/*
 * Checks how imported bytes become text. The tests cover named legacy code pages from Qt, the
 * choice among UTF-8 and UTF-16 with or without a byte-order mark, and a per-line choice between
 * UTF-8 and the legacy page. They also cover the line ends CSV and vCard each accept, and the
 * vCard form that turns a Unicode file into UTF-8. Each CSV decode is checked twice, as QString
 * lines and as UTF-8 bytes, and the streaming line reader must not allocate per line.
 */
#include "workspace/import/TextDecoding.h"

#include "AllocatedBytes.h"

#include <QStringEncoder>
#include <QStringList>
#include <gtest/gtest.h>

namespace px {
namespace {

// With only the Stateless flag the encoder writes no byte-order mark, so the cases prepend one
// themselves where they want it.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

QStringList texts(const std::vector<TextLine>& lines) {
    QStringList result;
    for (const TextLine& line : lines)
        result << line.text;
    return result;
}

QStringList utf8Texts(const std::vector<QByteArray>& lines) {
    QStringList result;
    for (const QByteArray& line : lines)
        result << QString::fromUtf8(line);
    return result;
}

// Names match without regard to case, and UTF-8, an unknown name and the empty name all give no
// code page, so UTF-8 is never accepted as a legacy page.
TEST(LegacyCodePageTest, QtKnowsTheDefaultAndOtherWindowsCodePages) {
    const auto cp1252 = LegacyCodePage::named(QStringLiteral("Windows-1252"));
    ASSERT_TRUE(cp1252.has_value());
    EXPECT_EQ(cp1252->decode("Z\xEB M\xFCller \x80"), QString::fromUtf8("Zë Müller €"));
    const auto cp1250 = LegacyCodePage::named(QStringLiteral("windows-1250"));
    ASSERT_TRUE(cp1250.has_value());
    EXPECT_EQ(cp1250->decode("\xA3\xF3\x64\x9F"), QString::fromUtf8("Łódź"));
    EXPECT_FALSE(LegacyCodePage::named(QStringLiteral("Klingon-42")).has_value());
    EXPECT_FALSE(LegacyCodePage::named(QStringLiteral("UTF-8")).has_value());
    EXPECT_FALSE(LegacyCodePage::named(QString()).has_value());
}

// UTF-16 is recognised even without a mark, and in every form the line ends are taken out of the
// text.
TEST(TextDecodingTest, EachEncodingArrivesAsWritten) {
    const QString text = QString::fromUtf8("Title,Name\r\nMr.,Zoë José Müller 李雷\r\n");
    const QStringList expected{QStringLiteral("Title,Name"),
                               QString::fromUtf8("Mr.,Zoë José Müller 李雷")};
    const auto legacy = LegacyCodePage::windows1252();
    const QByteArray utf8 = text.toUtf8();
    const struct {
        const char* label;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8},
        {"UTF-8", utf8},
        {"UTF-16LE with BOM", "\xFF\xFE" + utf16(text, QStringConverter::Utf16LE)},
        {"UTF-16BE with BOM", "\xFE\xFF" + utf16(text, QStringConverter::Utf16BE)},
        {"UTF-16LE without BOM", utf16(text, QStringConverter::Utf16LE)},
        {"UTF-16BE without BOM", utf16(text, QStringConverter::Utf16BE)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(texts(decodeCsvLines(c.bytes, legacy)), expected) << c.label;
        EXPECT_EQ(utf8Texts(decodeCsvLinesToUtf8(c.bytes, legacy)), expected) << c.label;
    }
}

// The choice is made line by line: the middle line is not valid UTF-8 and is read in the legacy
// code page while its neighbours stay UTF-8. isValidUtf8 rejects overlong forms and encoded
// surrogates, not only broken sequences.
TEST(TextDecodingTest, EachLineIsUtf8OrTheLegacyCodePage) {
    // One line saved by a program that wrote Windows-1252 into an otherwise UTF-8 file.
    const QByteArray file = "Zo\xC3\xAB\nZo\xEB\nM\xC3\xBCller";
    const QStringList written{QString::fromUtf8("Zoë"), QString::fromUtf8("Zoë"),
                              QString::fromUtf8("Müller")};
    EXPECT_EQ(texts(decodeCsvLines(file, LegacyCodePage::windows1252())), written);
    EXPECT_EQ(decodeCsvLinesToUtf8(file, LegacyCodePage::windows1252()),
              (std::vector<QByteArray>{"Zo\xC3\xAB", "Zo\xC3\xAB", "M\xC3\xBCller"}));
    const auto polish = *LegacyCodePage::named(QStringLiteral("Windows-1250"));
    EXPECT_EQ(texts(decodeCsvLines("\xA3\xF3\x64\x9F", polish)),
              QStringList{QString::fromUtf8("Łódź")});
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));     // an overlong slash
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // a lone surrogate
    EXPECT_TRUE(isValidUtf8("\xE6\x9D\x8E"));
}

TEST(TextDecodingTest, AMarkInsideAUtf8FileIsKeptWhereverItStands) {
    // A file whose lines are decoded one by one reads as the whole file would: a mark
    // after the first line (two files joined) stays in the text, even at a line start.
    const QByteArray file = "a\n\xEF\xBB\xBF"
                            "b\nc\xEF\xBB\xBF";
    const QString bom(QChar(0xFEFF));
    EXPECT_EQ(texts(decodeCsvLines(file, LegacyCodePage::windows1252())),
              (QStringList{"a", bom + "b", "c" + bom}));
    // decodeUtf8OrLegacy on a single line also keeps a leading mark as U+FEFF instead of dropping
    // it.
    EXPECT_EQ(decodeUtf8OrLegacy("\xEF\xBB\xBF"
                                 "b",
                                 LegacyCodePage::windows1252()),
              bom + "b");
}

// The byte array below takes an explicit length of 10 because its bytes hold zeros, which would
// end a plain C string early.
TEST(TextDecodingTest, HalfAUtf16PairBecomesTheReplacementCharacter) {
    // "a", a high surrogate without its low half, "b", then a whole pair (U+1F600).
    const QByteArray file("a\0\x3D\xD8"
                          "b\0\x3D\xD8\x00\xDE",
                          10);
    const QString expected = QStringLiteral("a") + QChar(QChar::ReplacementCharacter) +
                             QStringLiteral("b") + QString::fromUtf8("😀");
    EXPECT_EQ(texts(decodeCsvLines("\xFF\xFE" + file, LegacyCodePage::windows1252())),
              QStringList{expected});
    EXPECT_EQ(decodeCsvLinesToUtf8("\xFF\xFE" + file, LegacyCodePage::windows1252()),
              std::vector<QByteArray>{expected.toUtf8()});
}

// Each line remembers the end it had; the last line, with no end, gets an empty one, and a CR
// right after a CR LF makes an empty line of its own.
TEST(TextDecodingTest, CsvLinesEndAtCrLfLfOrCr) {
    const auto lines = decodeCsvLines("a\r\nb\nc\rd\r\n\re", LegacyCodePage::windows1252());
    EXPECT_EQ(texts(lines), (QStringList{"a", "b", "c", "d", "", "e"}));
    QStringList ends;
    for (const TextLine& line : lines)
        ends << line.end;
    EXPECT_EQ(ends, (QStringList{"\r\n", "\n", "\r", "\r\n", "\r", ""}));
}

// count() is known at once: h, a million empty lines ended by LF, and two lines split by the bare
// CR, 1,000,003 in all. next() hands out UTF-8 views, so the line that is not valid UTF-8 comes
// back re-encoded, equal to its neighbour. decodeCsvText decodes the same way but keeps the line
// ends in the text.
TEST(TextDecodingTest, Utf8LinesComeOneAtATime) {
    const QByteArray file = "h\r\n" + QByteArray(1'000'000, '\n') + "Zo\xEB\rZo\xC3\xAB";
    const size_t before = allocatedBytes();
    Utf8CsvLines lines(file, LegacyCodePage::windows1252());
    EXPECT_EQ(lines.count(), 1'000'003);
    QByteArrayView line;
    qint64 empty = 0;
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line, "h");
    while (lines.next(line) && line.isEmpty())
        ++empty;
    EXPECT_EQ(empty, 1'000'000);
    EXPECT_LT(allocatedBytes() - before, 4096u) << "an object per line";
    EXPECT_EQ(line, "Zo\xC3\xAB");
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line, "Zo\xC3\xAB");
    EXPECT_FALSE(lines.next(line));
    EXPECT_EQ(decodeCsvText("a\r\nZo\xEB\rb\n", LegacyCodePage::windows1252()),
              QString::fromUtf8("a\r\nZoë\rb\n"));
}

// A CR just before LF belongs to the line end, even two of them, while a CR elsewhere stays in the
// line; the second case shows that a file with no LF at all is still split at each CR.
TEST(TextDecodingTest, VCardLinesEndAtLfAndKeepBareCrs) {
    const auto asStrings = [](const std::vector<QByteArrayView>& lines) {
        QStringList result;
        for (QByteArrayView line : lines)
            result << QString::fromLatin1(line);
        return result;
    };
    EXPECT_EQ(asStrings(splitVCardLines("BEGIN:VCARD\r\r\nNOTE:a\rb\r\nEND:VCARD")),
              (QStringList{"BEGIN:VCARD", "NOTE:a\rb", "END:VCARD"}));
    EXPECT_EQ(asStrings(splitVCardLines("BEGIN:VCARD\rEND:VCARD\r")),
              (QStringList{"BEGIN:VCARD", "END:VCARD"}));
}

// A UTF-16 file or a marked UTF-8 file comes back as UTF-8 without the mark; other bytes are
// passed on unchanged, with unicode false.
TEST(TextDecodingTest, VCardBytesOfAUnicodeFileAreUtf8WithoutTheMark) {
    const QString text = QString::fromUtf8("BEGIN:VCARD\nFN:李雷\n");
    EXPECT_EQ(vcardBytes(utf16(text, QStringConverter::Utf16BE)).bytes, text.toUtf8());
    EXPECT_EQ(vcardBytes("\xEF\xBB\xBF" + text.toUtf8()).bytes, text.toUtf8());
    const VCardBytes plain = vcardBytes("BEGIN:VCARD\nFN:Zo\xEB\n");
    EXPECT_FALSE(plain.unicode);
    EXPECT_EQ(plain.bytes, QByteArray("BEGIN:VCARD\nFN:Zo\xEB\n"));
}

} // namespace
} // namespace px
