// Feeds arbitrary bytes through the CSV readers as both imports use them, and checks what
// must hold for any file: the lines put back together give the decoded text, the comma
// split loses nothing, and standard CSV reads back what it would write.

#include "workspace/import/CsvReading.h"

#include <QStringDecoder>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace px;

// Aborting, rather than returning, is what makes the fuzzer record the input as a crash and keep
// it.
void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "CSV reading broke an invariant: %s\n", what);
        std::abort();
    }
}

bool isLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// Line ends of a text, CR LF counted once, and whether the text ends with one.
template <typename Text> std::pair<qsizetype, bool> lineEnds(const Text& text) {
    // Works on both QString and QByteArrayView. For example, a, CR, LF, b, LF gives two ends,
    // because the CR is skipped when an LF follows it, and last is true.
    qsizetype ends = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (text[i] == '\r' || text[i] == '\n')
            ++ends;
    }
    const bool last = !text.isEmpty() && (text.back() == '\r' || text.back() == '\n');
    return {ends, last};
}

QString unicodeText(QByteArrayView bytes, UnicodeGuess guess) {
    // Any form other than UTF-8 or UTF-16LE is decoded as UTF-16BE; the function is only called
    // when a form was guessed.
    const auto encoding = guess.form == UnicodeForm::Utf8      ? QStringConverter::Utf8
                          : guess.form == UnicodeForm::Utf16LE ? QStringConverter::Utf16LE
                                                               : QStringConverter::Utf16BE;
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    // Skips the byte order mark so it does not appear in the text compared against the reader's
    // lines.
    QString text = decoder(bytes.sliced(guess.bomLength));
    // The reader turns half a UTF-16 pair into the replacement character; so does this.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A proper high-low pair is stepped over as one character; any surrogate left alone
        // becomes U+FFFD.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

void checkLines(QByteArrayView bytes, const std::vector<TextLine>& lines) {
    QString joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        require(!line.text.contains(u'\r') && !line.text.contains(u'\n'),
                "a line holds a line end");
        const bool last = i + 1 == lines.size();
        require(line.end == u"\r\n" || line.end == u"\n" || line.end == u"\r" ||
                    (last && line.end.isEmpty()),
                "a line end is not CR LF, LF or CR");
        // The reader must not emit a final line with neither text nor end. Text that ends in a
        // line end therefore has no empty line after it.
        require(!line.text.isEmpty() || !line.end.isEmpty(), "an empty last line");
        joined += line.text + line.end;
    }

    const UnicodeGuess guess = guessUnicode(bytes);
    if (guess.form != UnicodeForm::None) {
        const QString text = unicodeText(bytes, guess);
        require(joined == text, "the lines do not give back the decoded text");
        const auto [ends, endsWithOne] = lineEnds(text);
        // One line per end, plus one for trailing text without an end. For example, a, LF, b gives
        // one end and does not end with one, so two lines are expected.
        require(qsizetype(lines.size()) == ends + (text.isEmpty() || endsWithOne ? 0 : 1),
                "line count differs from the line ends in the text");
        return;
    }
    // With no Unicode form guessed, line ends are counted in the raw bytes instead.
    const auto [ends, endsWithOne] = lineEnds(bytes);
    require(qsizetype(lines.size()) == ends + (bytes.isEmpty() || endsWithOne ? 0 : 1),
            "line count differs from the line ends in the bytes");
    // Line ends are ASCII, so splitting valid UTF-8 at them leaves every line valid.
    if (isValidUtf8(bytes))
        require(joined == QString::fromUtf8(bytes), "valid UTF-8 did not arrive as written");
}

void checkSplit(const QString& line) {
    // The copying split and the view split must agree value for value.
    const QStringList values = splitAtCommas(line);
    const QList<QStringView> views = splitViewsAtCommas(line);
    require(values.size() == views.size(), "views and values differ in number");
    for (qsizetype i = 0; i < values.size(); ++i)
        require(values[i] == views[i], "a view differs from its value");

    const qsizetype commas = line.count(u',');
    const bool trailing = line.endsWith(u',');
    // A trailing comma adds no empty value. For example, a,b, has two commas and gives a and b,
    // while a,,b gives three values and an empty line gives none.
    require(values.size() == commas + (line.isEmpty() || trailing ? 0 : 1),
            "value count differs from the commas");
    // Joining with commas and putting back the dropped trailing comma must rebuild the line
    // exactly. For example, a and b joined give a,b, and the comma put back gives a,b, again.
    require(values.join(u',') + (trailing ? QStringLiteral(",") : QString()) == line,
            "the values do not give back the line");

    const bool quoted = showsQuoting(values);
    require(showsQuoting(views) == quoted, "views and values differ in quoting");
    require(!quoted || line.contains(u'"'), "quoting shown on a line without quotes");
    require(quoted || !line.startsWith(u'"'), "a line beginning with a quote not shown");

    // The trimmed header must be part of the line, must not change when trimmed again, and must
    // not change when blanks, tabs or CRs surround the line.
    const QString header = trimmedHeader(line);
    require(line.contains(header), "the trimmed header is not part of the line");
    require(trimmedHeader(header) == header, "trimming twice trims more");
    require(trimmedHeader(QStringLiteral(" \t") + line + QStringLiteral("\r ")) == header,
            "blanks around the line change the trimmed header");
}

// Standard CSV as a careful writer would put it: every value quoted.
QString written(const std::vector<CsvRecord>& records) {
    QString text;
    for (const CsvRecord& record : records) {
        QStringList quoted;
        for (QString value : record.values)
            quoted << u'"' + value.replace(u'"', QStringLiteral("\"\"")) + u'"';
        // Every record ends with CR LF, so linesOf never finds trailing text without an end.
        text += quoted.join(u',') + QStringLiteral("\r\n");
    }
    return text;
}

std::vector<TextLine> linesOf(const QString& text) {
    std::vector<TextLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineEnd(text[i].unicode()))
            continue;
        // CR LF is one end of length 2, and i skips its LF. For example, a, CR, LF, b gives the
        // line a with end CR LF and then the line b with an empty end.
        const qsizetype endLength =
            text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n' ? 2 : 1;
        lines.push_back({text.sliced(start, i - start), text.sliced(i, endLength)});
        i += endLength - 1;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back({text.sliced(start), QString()});
    return lines;
}

void checkRecords(const std::vector<TextLine>& lines) {
    const std::vector<CsvRecord> records = readCsvRecords(lines);
    int previous = 0;
    for (const CsvRecord& record : records) {
        // Record line numbers are 1-based and strictly increasing, and none lies past the last
        // line.
        require(record.line > previous && record.line <= int(lines.size()),
                "record lines out of order or out of the file");
        require(!lines[record.line - 1].text.isEmpty(), "a record begins on an empty line");
        require(!record.values.isEmpty(), "a record without values");
        previous = record.line;
    }

    bool anyQuote = false;
    for (const TextLine& line : lines)
        anyQuote = anyQuote || line.text.contains(u'"');
    if (!anyQuote) {
        // Without quotes standard CSV is a plain split of each non-empty line.
        size_t next = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].text.isEmpty())
                continue;
            require(next < records.size() && records[next].line == int(i) + 1,
                    "a non-empty line without its record");
            require(records[next].values == lines[i].text.split(u','),
                    "an unquoted record differs from its split line");
            ++next;
        }
        require(next == records.size(), "more records than non-empty lines");
    }

    // Writing the records with every value quoted and reading them back must give the same
    // records.
    const std::vector<CsvRecord> again = readCsvRecords(linesOf(written(records)));
    require(again.size() == records.size(), "written records read back in another number");
    for (size_t i = 0; i < records.size(); ++i)
        require(again[i].values == records[i].values, "a written record read back otherwise");
}

// The UTF-8 lines the contacts import stores are the decoded lines, and split the same.
void checkUtf8Lines(const QByteArray& bytes, const std::vector<TextLine>& lines,
                    const LegacyCodePage& legacy) {
    // The contacts import's UTF-8 lines must match the decoded lines one to one.
    const std::vector<QByteArray> utf8 = decodeCsvLinesToUtf8(bytes, legacy);
    require(utf8.size() == lines.size(), "the UTF-8 lines are not the decoded lines");
    for (size_t i = 0; i < lines.size(); ++i) {
        require(utf8[i] == lines[i].text.toUtf8(), "a UTF-8 line differs from its decoded text");
        // Splitting the UTF-8 bytes must give the same values and the same quoting verdict as
        // splitting the decoded text.
        const QList<QByteArrayView> bytesSplit = splitViewsAtCommas(QByteArrayView(utf8[i]));
        const QStringList textSplit = splitAtCommas(lines[i].text);
        require(bytesSplit.size() == textSplit.size(), "the UTF-8 split counts otherwise");
        for (qsizetype v = 0; v < textSplit.size(); ++v)
            require(textOfUtf8(bytesSplit[v]) == textSplit[v],
                    "a UTF-8 value differs from its text");
        require(showsQuoting(bytesSplit) == showsQuoting(textSplit),
                "the UTF-8 split sees quoting otherwise");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Static, so the code page is built once and reused by every input the fuzzer runs.
    static const LegacyCodePage legacy = LegacyCodePage::windows1252();
    // Decoded once, and the same lines feed every check below.
    const std::vector<TextLine> lines = decodeCsvLines(bytes, legacy);
    checkLines(bytes, lines);
    for (const TextLine& line : lines)
        checkSplit(line.text);
    checkRecords(lines);
    checkUtf8Lines(bytes, lines, legacy);
    return 0;
}
