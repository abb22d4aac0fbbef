#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

class QTextCodec;

namespace px {

// An 8-bit code page that Qt knows by name ("Windows-1252", "Windows-1250",
// "ISO-8859-2"): the encoding of files from programs that predate Unicode.
class LegacyCodePage {
public:
    // Empty when Qt knows no code page of that name.
    static std::optional<LegacyCodePage> named(const QString& name);
    static LegacyCodePage windows1252();

    QString name() const;
    QString decode(QByteArrayView bytes) const;
    // The same added to `utf8` as UTF-8, or to `text`.
    void appendUtf8(QByteArrayView bytes, QByteArray& utf8) const;
    void appendText(QByteArrayView bytes, QString& text) const;

private:
    explicit LegacyCodePage(QTextCodec* codec) : codec_(codec) {}
    QTextCodec* codec_; // owned by Qt for the life of the program
};

// How a whole file is encoded when it says so itself: by a byte-order mark, or, for
// UTF-16 without one, by the zero bytes that ASCII text has in every other byte.
enum class UnicodeForm { None, Utf8, Utf16LE, Utf16BE };
struct UnicodeGuess {
    UnicodeForm form = UnicodeForm::None;
    int bomLength = 0; // bytes of the byte-order mark, 0 when there is none
};
UnicodeGuess guessUnicode(QByteArrayView bytes);

bool isValidUtf8(QByteArrayView bytes);

// Text of valid UTF-8 that keeps a byte-order mark at its start as the character it is
// (Qt's conversion drops it there): a value is not the start of a file.
QString textOfUtf8(QByteArrayView utf8);

// Strict UTF-8 when the bytes are valid UTF-8, else the legacy code page, so that one
// stray byte changes only the text it stands in.
QString decodeUtf8OrLegacy(QByteArrayView bytes, const LegacyCodePage& legacy);

// One line of a text file and the line end that closed it ("\r\n", "\n", "\r"; empty
// for a last line without one).
struct TextLine {
    QString text;
    QString end;
};

// Splits a CSV file into lines at CR LF, LF or CR and decodes it: a byte-order mark or
// UTF-16 decides for the whole file (the mark is dropped); otherwise each line is
// decoded by itself with decodeUtf8OrLegacy.
std::vector<TextLine> decodeCsvLines(const QByteArray& file, const LegacyCodePage& legacy);

// The lines of decodeCsvLines, one at a time, in UTF-8 and without their line ends, for
// readers that store what they read: a file holds no more than its bytes and one line. A
// line of a file that is already UTF-8 is not copied but refers to the file's bytes, so
// `file` must outlive the reader.
class Utf8CsvLines {
public:
    Utf8CsvLines(const QByteArray& file, const LegacyCodePage& legacy);
    // The next line, valid until the next call; false after the last.
    bool next(QByteArrayView& line);
    // The lines of the file.
    qint64 count() const { return count_; }

private:
    LegacyCodePage legacy_;
    QString text_;         // a Unicode file's text, when its bytes cannot serve
    QByteArrayView bytes_; // otherwise the file's bytes, each line UTF-8 or legacy
    bool unicode_ = false; // the lines come from text_
    bool allUtf8_ = false; // every line of bytes_ is valid UTF-8
    qsizetype pos_ = 0;
    qint64 count_ = 0;
    QByteArray line_; // the line at hand, when it had to be converted
};

// All the lines of Utf8CsvLines at once.
std::vector<QByteArray> decodeCsvLinesToUtf8(const QByteArray& file, const LegacyCodePage& legacy);

// The text of a CSV file in one piece, its line ends kept: a byte-order mark or UTF-16
// decides for the whole file (the mark is dropped); otherwise each line is decoded by
// itself with decodeUtf8OrLegacy. The lines of decodeCsvLines, put back together.
QString decodeCsvText(const QByteArray& file, const LegacyCodePage& legacy);

// The bytes of a vCard file ready for a byte-wise reader: a file in UTF-16, or with a
// byte-order mark, is turned into UTF-8 without the mark (unicode set to true); any other
// file is returned as it is, to be decoded value by value.
struct VCardBytes {
    QByteArray bytes;
    bool unicode = false;
};
VCardBytes vcardBytes(const QByteArray& file);

// The lines of a vCard file's bytes: a line ends at LF, together with any CRs before it
// (phones write CR CR LF); in a file without any LF, a lone CR ends a line. The line
// ends are not kept.
std::vector<QByteArrayView> splitVCardLines(QByteArrayView bytes);

} // namespace px
