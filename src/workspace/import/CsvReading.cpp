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

// Reads records one value at a time. The reader stands on a line (index_) at a
// position (pos_); a quoted value may carry it onto the following lines.
class CsvRecordReader {
public:
    explicit CsvRecordReader(const std::vector<TextLine>& lines) : lines_(lines) {}

    std::vector<CsvRecord> readAll() {
        std::vector<CsvRecord> records;
        records.reserve(lines_.size());
        for (index_ = 0; index_ < lines_.size(); ++index_) {
            if (lines_[index_].text.isEmpty())
                continue;
            CsvRecord record;
            record.line = int(index_) + 1;
            record.values.reserve(lines_[index_].text.count(u',') + 1);
            pos_ = 0;
            // Each pass reads one value and stops on the comma after it or at the end of
            // the line on which the value ended.
            for (;;) {
                record.values << readValue();
                const QString& text = lines_[index_].text;
                if (pos_ >= text.size())
                    break;
                ++pos_; // the comma
            }
            records.push_back(std::move(record));
        }
        return records;
    }

private:
    QString readValue() {
        const QStringView text(lines_[index_].text);
        if (pos_ < text.size() && text[pos_] == u'"') {
            ++pos_;
            QString value = readQuoted();
            return value + readUpToComma();
        }
        return readUpToComma();
    }

    // Text up to the next comma on the current line, as it stands.
    QString readUpToComma() {
        const QStringView text(lines_[index_].text);
        qsizetype comma = text.indexOf(u',', pos_);
        if (comma < 0)
            comma = text.size();
        const QString value = text.sliced(pos_, comma - pos_).toString();
        pos_ = comma;
        return value;
    }

    // The inside of a quoted value, from after its opening quote to after its closing
    // one; line ends inside it are kept as the file wrote them.
    QString readQuoted() {
        QString value;
        for (;;) {
            const QStringView text(lines_[index_].text);
            const qsizetype quote = text.indexOf(u'"', pos_);
            if (quote < 0) {
                value += text.sliced(pos_);
                value += lines_[index_].end;
                if (index_ + 1 >= lines_.size()) {
                    // Unterminated: the value runs to the end of the file.
                    pos_ = text.size();
                    return value;
                }
                ++index_;
                pos_ = 0;
                continue;
            }
            value += text.sliced(pos_, quote - pos_);
            if (quote + 1 < text.size() && text[quote + 1] == u'"') {
                value += u'"';
                pos_ = quote + 2;
                continue;
            }
            pos_ = quote + 1;
            return value;
        }
    }

    const std::vector<TextLine>& lines_;
    size_t index_ = 0;
    qsizetype pos_ = 0;
};

} // namespace

std::vector<CsvRecord> readCsvRecords(const std::vector<TextLine>& lines) {
    return CsvRecordReader(lines).readAll();
}

} // namespace px
