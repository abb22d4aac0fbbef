#pragma once

#include "TextDecoding.h"

#include <QStringList>
#include <vector>

namespace px {

// A contacts line split as the contacts import reads it: every comma ends a value and
// double quotes have no meaning, so "Smith, John" between quotes gives two values. An
// empty line gives no values; a line ending in a comma gives no empty last value.
QStringList splitAtCommas(const QString& line);
// The same values as views into the line, valid while it lives: splitting a large file
// this way allocates one list per line instead of one string per value.
QList<QStringView> splitViewsAtCommas(QStringView line);
// The same for a line in UTF-8 (a comma is one byte there and never part of a character).
QList<QByteArrayView> splitViewsAtCommas(QByteArrayView line);

// The first values of a contacts line, as many as `values` holds (empty views for those
// the line lacks): the values after them are not looked at, however many there are.
void splitFirstValues(QByteArrayView line, std::vector<QByteArrayView>& values);

// True when a value begins with a double quote: a spreadsheet quoted this line, and
// splitting it at its commas may have shifted its columns.
bool lineShowsQuoting(QByteArrayView line);
bool showsQuoting(const QStringList& values);
bool showsQuoting(const QList<QStringView>& values);
bool showsQuoting(const QList<QByteArrayView>& values);

// A header line without the blanks and control characters at either end.
QString trimmedHeader(const QString& line);

// One record of a standard CSV file (RFC 4180): a quoted value may hold commas, doubled
// quotes and line breaks (kept as the file wrote them).
struct CsvRecord {
    int line = 0; // the file's line number (from 1) on which the record begins
    QStringList values;
    qsizetype valueCount = 0; // values in the record, those not kept included
};

// Reads the records of a standard CSV text one at a time, so that what a file holds costs
// no more than its largest record: empty lines outside quotes give no record and are only
// counted, and values beyond the first `keptValues` are read past, not kept. An
// unterminated quote runs to the end of the text. Lines end at CR LF, LF or CR.
class CsvRecordReader {
public:
    explicit CsvRecordReader(QStringView text, qsizetype keptValues = -1)
        : text_(text), keptValues_(keptValues) {}

    // The next record; false at the end of the text.
    bool next(CsvRecord& record);
    // The empty lines skipped just before the record that next() gave (or before the end).
    qint64 emptyLinesBefore() const { return emptyLines_; }
    // The line the reader stands on (from 1): after the end, one past the last line.
    qint64 line() const { return line_; }
    // A value the text holds as it stands (without quotes) is not copied but refers to the
    // text, which must then outlive the records read.
    void shareText() { shareText_ = true; }

private:
    QStringView text_;
    qsizetype keptValues_;
    qsizetype pos_ = 0;
    qint64 line_ = 1;
    qint64 emptyLines_ = 0;
    bool shareText_ = false;

    bool atLineEnd() const;
    void skipLineEnd();
    void readValue(QString* value);
    void readUpToComma(QString* value);
    void readQuoted(QString* value);
};

// The lines of a text, a last line without its end included.
qint64 csvLineCount(QStringView text);

// Every record of the lines (their texts and ends put back together), in file order.
std::vector<CsvRecord> readCsvRecords(const std::vector<TextLine>& lines);

} // namespace px
