#pragma once

#include "Report.h"

namespace px {

// The look shared by the reports that print one record as labels and values (the
// contact and the account report): a centred title, the date of printing at the right,
// bold italic labels in a column, their values beside them, headings with a rule.
namespace RecordSheet {

TextStyle titleStyle();
TextStyle dateStyle();
TextStyle labelStyle();
TextStyle valueStyle();
TextStyle headingStyle();

// Today's date in the short date format, ", ", and the time in the long time format.
QString printingTime();

// The labels of a title band.
struct TitleLabels {
    LabelItem* title = nullptr;
    LabelItem* date = nullptr; // under the title, at the right
};
// The title row and, under it, the date label.
TitleLabels addTitle(Band& band, const QString& caption);
// A line under the title, across the page.
void addTitleRule(Band& band);
// The room between a label and its value, and above a line of entries, in millimetres.
inline constexpr qreal kLabelGap = 1.5;
inline constexpr qreal kEntrySpace = 0.6;

// The label from labelLeft, then the field's display text from the value column to the
// right edge. A label too wide for its column pushes its value to the right rather
// than wrapping.
void addEntry(ReportRow& row, const QString& label, qreal labelLeft, qreal valueColumn,
              qreal rightEdge, const DataSet& data, const QString& field);
// The widest of the labels, in the label style, with the gap to its value.
qreal labelColumnWidth(const QStringList& labels);
// A value with no label of its own (an address line).
void addValue(ReportRow& row, const DataSet& data, const QString& field, Span valueSpan);
// The display texts of the fields that are not empty, one blank between them, as one
// text (an address's city, state, postal code and country).
void addValues(ReportRow& row, const DataSet& data, const QStringList& fields, Span span);
// A heading on a row of its own, kept on the page of what follows it.
ReportRow& addHeading(Band& band, const QString& text, qreal spaceBeforeMm);

} // namespace RecordSheet
} // namespace px
