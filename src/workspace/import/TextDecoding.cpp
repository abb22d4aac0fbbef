#include "TextDecoding.h"

#include <QStringDecoder>
#include <QTextCodec>
#include <algorithm>

namespace px {

std::optional<LegacyCodePage> LegacyCodePage::named(const QString& name) {
    if (name.trimmed().isEmpty())
        return std::nullopt;
    QTextCodec* codec = QTextCodec::codecForName(name.trimmed().toLatin1());
    // Only 8-bit code pages: a Unicode codec here would bypass the UTF checks.
    if (!codec || codec->mibEnum() == 106 || codec->name().startsWith("UTF-"))
        return std::nullopt;
    return LegacyCodePage(codec);
}

LegacyCodePage LegacyCodePage::windows1252() {
    return *named(QStringLiteral("Windows-1252"));
}

QString LegacyCodePage::name() const {
    return QString::fromLatin1(codec_->name());
}

QString LegacyCodePage::decode(QByteArrayView bytes) const {
    return codec_->toUnicode(bytes.data(), int(bytes.size()));
}

namespace {
// How much of a long line is converted at a time.
constexpr qsizetype kPiece = 64 * 1024;
} // namespace

// Both convert a piece at a time: a long line never has all its text twice at once.
void LegacyCodePage::appendUtf8(QByteArrayView bytes, QByteArray& utf8) const {
    QTextCodec::ConverterState state; // carries a character cut between two pieces
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        const QByteArrayView piece = bytes.sliced(at, std::min(kPiece, bytes.size() - at));
        utf8 += codec_->toUnicode(piece.data(), int(piece.size()), &state).toUtf8();
    }
}

void LegacyCodePage::appendText(QByteArrayView bytes, QString& text) const {
    QTextCodec::ConverterState state;
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        const QByteArrayView piece = bytes.sliced(at, std::min(kPiece, bytes.size() - at));
        text += codec_->toUnicode(piece.data(), int(piece.size()), &state);
    }
}

namespace {

bool startsWith(QByteArrayView bytes, std::initializer_list<unsigned char> mark) {
    if (bytes.size() < qsizetype(mark.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char b : mark)
        if (static_cast<unsigned char>(bytes[i++]) != b)
            return false;
    return true;
}

// ASCII text in UTF-16 has a zero in every other byte; text in an 8-bit encoding or
// UTF-8 has none. Look at the start of the file only: its header is ASCII.
UnicodeForm utf16ByZeroBytes(QByteArrayView bytes) {
    const qsizetype pairs = std::min<qsizetype>(bytes.size() / 2, 512);
    if (pairs == 0)
        return UnicodeForm::None;
    qsizetype zeroFirst = 0, zeroSecond = 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        zeroFirst += bytes[2 * i] == 0;
        zeroSecond += bytes[2 * i + 1] == 0;
    }
    // At least half of the units ASCII, and the zeros on one side only.
    if (zeroSecond * 2 >= pairs && zeroFirst * 8 < zeroSecond)
        return UnicodeForm::Utf16LE;
    if (zeroFirst * 2 >= pairs && zeroSecond * 8 < zeroFirst)
        return UnicodeForm::Utf16BE;
    return UnicodeForm::None;
}

QString decodeUnicode(QByteArrayView bytes, UnicodeForm form) {
    const auto encoding = form == UnicodeForm::Utf8      ? QStringConverter::Utf8
                          : form == UnicodeForm::Utf16LE ? QStringConverter::Utf16LE
                                                         : QStringConverter::Utf16BE;
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder(bytes);
    // Qt passes half of a UTF-16 pair through as it found it; no UTF-8 can hold it, so it
    // becomes the replacement character here, the same in every later form of the text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pairStart =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pairStart)
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// Calls line(begin, length, endLength) for each line; CR LF, LF and CR end a line.
template <typename Text, typename Line> void forEachCsvLine(const Text& text, Line line) {
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] == '\n') {
            line(start, i - start, 1);
            start = i + 1;
        } else if (text[i] == '\r') {
            const bool crlf = i + 1 < size && text[i + 1] == '\n';
            line(start, i - start, crlf ? 2 : 1);
            if (crlf)
                ++i;
            start = i + 1;
        }
    }
    if (start < size)
        line(start, size - start, 0);
}

// Where the line that begins at `start` ends: the index of its line end, or the size.
template <typename Text> qsizetype lineEndFrom(const Text& text, qsizetype start) {
    qsizetype i = start;
    while (i < text.size() && text[i] != '\n' && text[i] != '\r')
        ++i;
    return i;
}

// Where the next line begins after a line that ends at `end`.
template <typename Text> qsizetype nextLineStart(const Text& text, qsizetype end) {
    if (end >= text.size())
        return text.size();
    return text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
}

template <typename Text> qint64 countCsvLines(const Text& text) {
    qint64 lines = 0;
    for (qsizetype start = 0; start < text.size(); ++lines)
        start = nextLineStart(text, lineEndFrom(text, start));
    return lines;
}

} // namespace

UnicodeGuess guessUnicode(QByteArrayView bytes) {
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF}))
        return {UnicodeForm::Utf8, 3};
    if (startsWith(bytes, {0xFF, 0xFE}))
        return {UnicodeForm::Utf16LE, 2};
    if (startsWith(bytes, {0xFE, 0xFF}))
        return {UnicodeForm::Utf16BE, 2};
    return {utf16ByZeroBytes(bytes), 0};
}

// Strict: no overlong forms, no surrogates, nothing above U+10FFFF (Qt's decoder lets
// some of these through without reporting them).
bool isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int more;
        unsigned char low = 0x80, high = 0xBF; // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (end - p < more || *p < low || *p > high)
            return false;
        for (int i = 1; i < more; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += more;
    }
    return true;
}

QString textOfUtf8(QByteArrayView utf8) {
    QString text = QString::fromUtf8(utf8);
    if (utf8.startsWith("\xEF\xBB\xBF"))
        text.prepend(QChar(0xFEFF));
    return text;
}

QString decodeUtf8OrLegacy(QByteArrayView bytes, const LegacyCodePage& legacy) {
    // A mark at the start of a line or value is not at the start of the file: it is text.
    return isValidUtf8(bytes) ? textOfUtf8(bytes) : legacy.decode(bytes);
}

std::vector<TextLine> decodeCsvLines(const QByteArray& file, const LegacyCodePage& legacy) {
    std::vector<TextLine> lines;
    const UnicodeGuess guess = guessUnicode(file);
    if (guess.form != UnicodeForm::None) {
        const QString text =
            decodeUnicode(QByteArrayView(file).sliced(guess.bomLength), guess.form);
        forEachCsvLine(text, [&](qsizetype begin, qsizetype length, qsizetype endLength) {
            lines.push_back({text.mid(begin, length), text.mid(begin + length, endLength)});
        });
        return lines;
    }
    const QByteArrayView bytes(file);
    forEachCsvLine(bytes, [&](qsizetype begin, qsizetype length, qsizetype endLength) {
        lines.push_back({decodeUtf8OrLegacy(bytes.sliced(begin, length), legacy),
                         QString::fromLatin1(bytes.sliced(begin + length, endLength))});
    });
    return lines;
}

Utf8CsvLines::Utf8CsvLines(const QByteArray& file, const LegacyCodePage& legacy) : legacy_(legacy) {
    const UnicodeGuess guess = guessUnicode(file);
    const QByteArrayView bytes = QByteArrayView(file).sliced(guess.bomLength);
    if (guess.form == UnicodeForm::None) {
        bytes_ = bytes;
    } else if (guess.form == UnicodeForm::Utf8 && isValidUtf8(bytes)) {
        bytes_ = bytes; // already what the lines are to be
        allUtf8_ = true;
    } else {
        text_ = decodeUnicode(bytes, guess.form);
        unicode_ = true;
    }
    count_ = unicode_ ? countCsvLines(QStringView(text_)) : countCsvLines(bytes_);
}

bool Utf8CsvLines::next(QByteArrayView& line) {
    if (unicode_) {
        const QStringView text(text_);
        if (pos_ >= text.size())
            return false;
        const qsizetype end = lineEndFrom(text, pos_);
        line_ = text.sliced(pos_, end - pos_).toUtf8();
        line = line_;
        pos_ = nextLineStart(text, end);
        return true;
    }
    if (pos_ >= bytes_.size())
        return false;
    const qsizetype end = lineEndFrom(bytes_, pos_);
    line = bytes_.sliced(pos_, end - pos_);
    if (!allUtf8_ && !isValidUtf8(line)) {
        line_.clear();
        legacy_.appendUtf8(line, line_);
        line = line_;
    }
    pos_ = nextLineStart(bytes_, end);
    return true;
}

std::vector<QByteArray> decodeCsvLinesToUtf8(const QByteArray& file, const LegacyCodePage& legacy) {
    std::vector<QByteArray> lines;
    Utf8CsvLines reader(file, legacy);
    for (QByteArrayView line; reader.next(line);)
        lines.push_back(line.toByteArray());
    return lines;
}

QString decodeCsvText(const QByteArray& file, const LegacyCodePage& legacy) {
    const UnicodeGuess guess = guessUnicode(file);
    if (guess.form != UnicodeForm::None)
        return decodeUnicode(QByteArrayView(file).sliced(guess.bomLength), guess.form);
    QString text;
    text.reserve(file.size());
    const QByteArrayView bytes(file);
    forEachCsvLine(bytes, [&](qsizetype begin, qsizetype length, qsizetype endLength) {
        // As decodeUtf8OrLegacy gives it (a mark inside the file is text), a piece at a
        // time: the line is never in the text twice.
        const QByteArrayView line = bytes.sliced(begin, length);
        if (!isValidUtf8(line)) {
            legacy.appendText(line, text);
        } else {
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
            for (qsizetype at = 0; at < line.size(); at += kPiece)
                text += utf8(line.sliced(at, std::min(kPiece, line.size() - at)));
        }
        text += QLatin1StringView(bytes.sliced(begin + length, endLength));
    });
    return text;
}

VCardBytes vcardBytes(const QByteArray& file) {
    const UnicodeGuess guess = guessUnicode(file);
    switch (guess.form) {
    case UnicodeForm::None:
        return {file, false};
    case UnicodeForm::Utf8:
        return {file.mid(guess.bomLength), true};
    default:
        return {decodeUnicode(QByteArrayView(file).sliced(guess.bomLength), guess.form).toUtf8(),
                true};
    }
}

std::vector<QByteArrayView> splitVCardLines(QByteArrayView bytes) {
    std::vector<QByteArrayView> lines;
    const qsizetype size = bytes.size();
    const char end = bytes.contains('\n') ? '\n' : '\r';
    // One allocation: a large address book has a hundred thousand lines and more.
    lines.reserve(size_t(std::count(bytes.begin(), bytes.end(), end)) + 1);
    qsizetype start = 0;
    for (qsizetype i = bytes.indexOf(end); i >= 0; i = bytes.indexOf(end, i + 1)) {
        qsizetype stop = i;
        if (end == '\n')
            while (stop > start && bytes[stop - 1] == '\r')
                --stop;
        lines.push_back(bytes.sliced(start, stop - start));
        start = i + 1;
    }
    if (start < size)
        lines.push_back(bytes.sliced(start));
    return lines;
}

} // namespace px
