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

// True when a value begins with a double quote: a spreadsheet quoted this line, and
// splitting it at its commas may have shifted its columns.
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
};
// Records in file order; empty lines outside quotes give no record. An unterminated quote
// runs to the end of the file.
std::vector<CsvRecord> readCsvRecords(const std::vector<TextLine>& lines);

} // namespace px
