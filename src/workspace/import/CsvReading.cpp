#include "CsvReading.h"

namespace px {

namespace {

// Every comma ends a value; what follows the last comma is a value only if there is
// something there, so a line ending in a comma (or an empty line) has none after it.
template <typename View> QList<View> splitAtEachComma(View line) {
    QList<View> values;
    values.reserve(line.count(',') + 1);
    qsizetype start = 0;
    for (qsizetype comma = line.indexOf(','); comma >= 0; comma = line.indexOf(',', start)) {
        values.append(line.sliced(start, comma - start));
        start = comma + 1;
    }
    if (start < line.size())
        values.append(line.sliced(start));
    return values;
}

} // namespace

QList<QStringView> splitViewsAtCommas(QStringView line) {
    return splitAtEachComma(line);
}

QList<QByteArrayView> splitViewsAtCommas(QByteArrayView line) {
    return splitAtEachComma(line);
}

void splitFirstValues(QByteArrayView line, std::vector<QByteArrayView>& values) {
    qsizetype start = 0;
    for (QByteArrayView& value : values) {
        if (start >= line.size()) {
            value = {};
            continue;
        }
        const qsizetype comma = line.indexOf(',', start);
        const qsizetype end = comma < 0 ? line.size() : comma;
        value = line.sliced(start, end - start);
        start = comma < 0 ? line.size() : comma + 1;
    }
}

QStringList splitAtCommas(const QString& line) {
    const QList<QStringView> views = splitViewsAtCommas(line);
    QStringList values;
    values.reserve(views.size());
    for (QStringView view : views)
        values.append(view.toString());
    return values;
}

namespace {

template <typename Values> bool anyBeginsWithQuote(const Values& values) {
    for (const auto& value : values)
        if (value.startsWith('"'))
            return true;
    return false;
}

} // namespace

bool showsQuoting(const QStringList& values) {
    return anyBeginsWithQuote(values);
}

bool showsQuoting(const QList<QStringView>& values) {
    return anyBeginsWithQuote(values);
}

bool showsQuoting(const QList<QByteArrayView>& values) {
    return anyBeginsWithQuote(values);
}

bool lineShowsQuoting(QByteArrayView line) {
    return line.startsWith('"') || line.contains(",\"");
}

namespace {

// A byte-order mark left inside the text (a program that wrote one twice) is as
// invisible as a blank, so it is trimmed with them.
bool isBlankOrControl(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control || c == QChar(0xFEFF);
}

} // namespace

QString trimmedHeader(const QString& line) {
    qsizetype begin = 0, end = line.size();
    while (begin < end && isBlankOrControl(line[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(line[end - 1]))
        --end;
    return line.sliced(begin, end - begin);
}

namespace {

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

// The line ends in a text, CR LF counted once. The text never begins with the LF of a CR
// LF whose CR it does not hold: a quote or the start of a line stands before it.
qint64 lineEndsIn(QStringView text) {
    qint64 ends = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' ||
            (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')))
            ++ends;
    return ends;
}

} // namespace

qint64 csvLineCount(QStringView text) {
    const bool lastWithoutEnd = !text.isEmpty() && !isLineEnd(text.back());
    return lineEndsIn(text) + (lastWithoutEnd ? 1 : 0);
}

bool CsvRecordReader::atLineEnd() const {
    return pos_ < text_.size() && isLineEnd(text_[pos_]);
}

void CsvRecordReader::skipLineEnd() {
    if (text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n')
        ++pos_;
    ++pos_;
    ++line_;
}

bool CsvRecordReader::next(CsvRecord& record) {
    emptyLines_ = 0;
    while (atLineEnd()) {
        skipLineEnd();
        ++emptyLines_;
    }
    if (pos_ >= text_.size())
        return false;
    record.line = int(line_);
    record.values.clear();
    record.valueCount = 0;
    // Each pass reads one value and stops on the comma after it, or at the end of the line
    // on which the value ended.
    for (;;) {
        const bool keep = keptValues_ < 0 || record.valueCount < keptValues_;
        if (keep) {
            record.values.append(QString());
            readValue(&record.values.last());
        } else {
            readValue(nullptr);
        }
        ++record.valueCount;
        if (pos_ >= text_.size())
            break;
        if (atLineEnd()) {
            skipLineEnd();
            break;
        }
        ++pos_; // the comma
    }
    return true;
}

void CsvRecordReader::readValue(QString* value) {
    if (pos_ < text_.size() && text_[pos_] == u'"') {
        ++pos_;
        readQuoted(value);
    }
    readUpToComma(value);
}

// Text up to the next comma or line end, as it stands.
void CsvRecordReader::readUpToComma(QString* value) {
    qsizetype end = pos_;
    while (end < text_.size() && text_[end] != u',' && !isLineEnd(text_[end]))
        ++end;
    if (value && shareText_ && value->isEmpty())
        *value = QString::fromRawData(text_.data() + pos_, end - pos_);
    else if (value)
        value->append(text_.sliced(pos_, end - pos_));
    pos_ = end;
}

// The inside of a quoted value, from after its opening quote to after its closing one;
// line ends inside it are kept as the file wrote them.
void CsvRecordReader::readQuoted(QString* value) {
    for (;;) {
        const qsizetype quote = text_.indexOf(u'"', pos_);
        const QStringView inside = text_.sliced(pos_, (quote < 0 ? text_.size() : quote) - pos_);
        line_ += lineEndsIn(inside);
        if (value)
            value->append(inside);
        if (quote < 0) {
            // Unterminated: the value runs to the end of the text.
            pos_ = text_.size();
            return;
        }
        if (quote + 1 < text_.size() && text_[quote + 1] == u'"') {
            if (value)
                value->append(u'"');
            pos_ = quote + 2;
            continue;
        }
        pos_ = quote + 1;
        return;
    }
}

std::vector<CsvRecord> readCsvRecords(const std::vector<TextLine>& lines) {
    QString text;
    for (const TextLine& line : lines)
        text += line.text + line.end;
    std::vector<CsvRecord> records;
    CsvRecordReader reader(text);
    for (CsvRecord record; reader.next(record);)
        records.push_back(record);
    return records;
}

} // namespace px
