#pragma once

#include "ReportDocument.h"

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPagedPaintDevice;

namespace px {

class DataSet;

// A small banded report: a title band printed once at the top of the first page, a page
// header and a page footer on every page, detail sections driven by data sets, and a
// summary band at the end. Bands hold rows of items placed across the page in
// millimetres from the left margin; an item's text wraps within its width and the row
// grows, and a band that does not fit on the rest of a page moves to the next one.
//
// Data-bound items read their data sets when the report is laid out, so the same report
// prints the current rows as they stand at that moment. Walking a detail section moves
// its data set; it rests on the last row walked.

// Where an item sits across its band, in millimetres from the left margin. A width of 0
// reaches the right margin.
struct Span {
    qreal left = 0;
    qreal width = 0;
};

// What an item may print besides its own text.
struct PrintContext {
    int page = 1;
    int pageCount = 1;
    // Rows of the outermost detail section printed so far.
    int detailNumber = 0;
};

class ReportItem {
public:
    explicit ReportItem(Span span) : span(span) {}
    virtual ~ReportItem() = default;
    ReportItem(const ReportItem&) = delete;
    ReportItem& operator=(const ReportItem&) = delete;

    Span span;
};

// One text, wrapped within the item's width (at word boundaries, inside a word that is
// wider than the item). Line breaks in the text start new lines.
class TextItem : public ReportItem {
public:
    TextItem(Span span, TextStyle style) : ReportItem(span), style(style) {}
    virtual QString text(const PrintContext& context) const = 0;

    TextStyle style;
};

class LabelItem : public TextItem {
public:
    LabelItem(Span span, QString caption, TextStyle style = {})
        : TextItem(span, style), caption(std::move(caption)) {}
    QString text(const PrintContext&) const override { return caption; }

    QString caption;
};

// A section heading: its text with a thin rule under it across the item's width.
class HeadingItem : public LabelItem {
public:
    using LabelItem::LabelItem;
};

// The display text of a field of the data set's current row.
class DBTextItem : public TextItem {
public:
    DBTextItem(Span span, const DataSet& dataSet, QString field, TextStyle style = {})
        : TextItem(span, style), dataSet(&dataSet), field(std::move(field)) {}
    QString text(const PrintContext&) const override;

    const DataSet* dataSet;
    QString field;
};

// A text worked out when it is printed: page numbers, counts, the time of printing.
class ComputedTextItem : public TextItem {
public:
    using Compute = std::function<QString(const PrintContext&)>;
    ComputedTextItem(Span span, Compute compute, TextStyle style = {})
        : TextItem(span, style), compute(std::move(compute)) {}
    QString text(const PrintContext& context) const override { return compute(context); }

    Compute compute;
};

// A thin horizontal line across the item's width.
class RuleItem : public ReportItem {
public:
    explicit RuleItem(Span span, qreal widthMm = 0.3) : ReportItem(span), width(widthMm) {}

    qreal width;
};

// A list of lines that grows with them; a long memo continues on the next pages.
class MemoItem : public ReportItem {
public:
    explicit MemoItem(Span span, TextStyle style = {}) : ReportItem(span), style(style) {}
    void clear() { lines.clear(); }
    void setLines(const QStringList& newLines) { lines = newLines; }

    QStringList lines;
    TextStyle style;
};

// A pie chart drawn with Qt Charts. The slices are the fixed ones, or those the source
// gives when the report is laid out. The pie is flat unless tilted.
class PieChartItem : public ReportItem {
public:
    // The text of a slice given its share of the whole, in percent.
    using SliceText = std::function<QString(const PieSlice& slice, double percent)>;

    PieChartItem(Span span, qreal heightMm) : ReportItem(span), height(heightMm) {}
    std::vector<PieSlice> currentSlices() const { return sliceSource ? sliceSource() : slices; }

    qreal height;
    QString title;
    bool legendVisible = false;
    qreal tilt = 0; // degrees tipped back, as PieChart::tilt
    std::vector<PieSlice> slices;
    std::function<std::vector<PieSlice>()> sliceSource;
    SliceText markText;   // at the slice; the slice's label when unset
    SliceText legendText; // in the legend; the slice's label when unset
};

// Items laid side by side; the row is as tall as its tallest item.
class ReportRow {
public:
    template <class Item, class... Args> Item& add(Args&&... args) {
        auto item = std::make_unique<Item>(std::forward<Args>(args)...);
        Item& added = *item;
        items.push_back(std::move(item));
        return added;
    }

    qreal spaceBefore = 0; // mm, dropped at the top of a page
    bool keepWithNext = false;
    std::vector<std::unique_ptr<ReportItem>> items;
};

class Band {
public:
    ReportRow& addRow(qreal spaceBeforeMm = 0);
    bool isEmpty() const { return rows.empty() && !frameTop && !frameBottom; }

    bool frameTop = false;
    bool frameBottom = false;
    std::vector<std::unique_ptr<ReportRow>> rows;
};

// A detail band printed once per row of its data set, each followed by the nested
// sections for that row. Without a data set the detail band prints once.
class DetailSection {
public:
    explicit DetailSection(DataSet* dataSet = nullptr) : dataSet(dataSet) {}
    DetailSection& addChild(DataSet* childDataSet);

    DataSet* dataSet;
    Band header; // before the first row
    Band detail;
    Band footer; // after the last row
    // Whether the header and footer print when the data set has no rows.
    bool printWhenEmpty = false;
    std::vector<std::unique_ptr<DetailSection>> children;
};

class Report {
public:
    explicit Report(QString caption = {}) : caption(std::move(caption)) {}
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    DetailSection& addDetail(DataSet* dataSet);

    QPageLayout pageLayout() const;
    // The printable width and height inside the margins, in millimetres.
    QSizeF contentSize() const;

    // Reads the data sets and lays the report out in pages.
    ReportDocument layOut() const;
    // Reads the data sets and finds where the pages break; each page is laid out when
    // it is asked for, the same as layOut() lays it out.
    PagedReport paginate() const;
    // What the report prints, in order: one entry per row of items (their non-empty
    // texts joined by one blank), one per memo line, one per pie slice ("label: value").
    QStringList printedLines() const { return layOut().lines; }

    // Lays the report out and paints it on the device, which no painter may be active on.
    // False when the device could not be painted on.
    bool render(QPagedPaintDevice& device) const;
    bool writePdf(const QString& path) const;

    QString caption;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm

    Band title;
    Band pageHeader;
    Band pageFooter;
    Band summary;
    std::vector<std::unique_ptr<DetailSection>> details;
};

} // namespace px
