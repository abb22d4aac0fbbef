/*
 * Provides the shared pieces of the record-style reports: text styles, the title block and
 * label-value entries laid out in millimetre columns on report rows. Callers add the title, a
 * rule, then entries and headings in printing order. Values are bound to a DataSet and a field
 * name, not to text.
 */
#include "RecordSheet.h"

#include "data/DataSet.h"
#include "platform/Platform.h"

#include <algorithm>

namespace px::RecordSheet {

namespace {
TextStyle style(qreal size, bool bold, bool italic, Qt::Alignment alignment = Qt::AlignLeft) {
    TextStyle s;
    s.pointSize = size;
    s.bold = bold;
    s.italic = italic;
    s.alignment = alignment;
    return s;
}
} // namespace

TextStyle titleStyle() {
    return style(18, true, true, Qt::AlignHCenter);
}
TextStyle dateStyle() {
    return style(9, false, false, Qt::AlignRight);
}
TextStyle labelStyle() {
    return style(9, true, true);
}
TextStyle valueStyle() {
    return style(9, false, false);
}
TextStyle headingStyle() {
    return style(10.5, true, true);
}

// Formats the short date, a comma and a space, then the long time in the regional format, as the
// platform clock reads at the moment of the call.
QString printingTime() {
    const QDateTime now = clock().now();
    return regional().formatShortDate(now.date()) + QLatin1String(", ") +
           regional().formatLongTime(now.time());
}

TitleLabels addTitle(Band& band, const QString& caption) {
    TitleLabels labels;
    labels.title = &band.addRow().add<LabelItem>(Span{}, caption, titleStyle());
    labels.date = &band.addRow(1).add<LabelItem>(Span{}, QString(), dateStyle());
    return labels;
}

void addTitleRule(Band& band) {
    band.addRow(0.5).add<RuleItem>(Span{}, 0.4);
}

// The value starts at valueColumn unless the label is wider. With labelLeft 0 and valueColumn 38,
// a 45 mm label moves the value to 45 plus kLabelGap. The value's width is kept at least 1.
void addEntry(ReportRow& row, const QString& label, qreal labelLeft, qreal valueColumn,
              qreal rightEdge, const DataSet& data, const QString& field) {
    const qreal valueLeft =
        std::max(valueColumn, labelLeft + textWidth(label, labelStyle()) + kLabelGap);
    row.add<LabelItem>(Span{labelLeft, valueLeft - labelLeft}, label, labelStyle());
    addValue(row, data, field, Span{valueLeft, std::max<qreal>(rightEdge - valueLeft, 1)});
}

// Adding this width to a label column gives a value column that clears every label in the list.
qreal labelColumnWidth(const QStringList& labels) {
    qreal widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, textWidth(label, labelStyle()));
    return widest + kLabelGap;
}

void addValue(ReportRow& row, const DataSet& data, const QString& field, Span valueSpan) {
    row.add<DBTextItem>(valueSpan, data, field, valueStyle());
}

void addValues(ReportRow& row, const DataSet& data, const QStringList& fields, Span span) {
    const DataSet* source = &data;
    // The lambda captures a pointer, so the data set must outlive the item. The text is built when
    // printed, from the row current then, and it is empty while the data set is closed or has no
    // rows.
    row.add<ComputedTextItem>(
        span,
        [source, fields](const PrintContext&) {
            QStringList texts;
            if (source->active() && !source->isEmpty())
                for (const QString& field : fields)
                    if (const QString text = source->displayText(field); !text.isEmpty())
                        texts << text;
            return texts.join(QLatin1Char(' '));
        },
        valueStyle());
}

ReportRow& addHeading(Band& band, const QString& text, qreal spaceBeforeMm) {
    ReportRow& row = band.addRow(spaceBeforeMm);
    row.keepWithNext = true;
    row.add<HeadingItem>(Span{}, text, headingStyle());
    return row;
}

} // namespace px::RecordSheet
