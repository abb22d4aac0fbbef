#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace px {

// The look of a text: Arial, or the nearest sans-serif face the system has.
struct TextStyle {
    qreal pointSize = 10;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft;

    QFont font() const;
};

struct PieSlice {
    QString label;
    double value = 0;
    QColor color; // the chart's own colour when invalid
};

// A pie chart as it prints: every text worked out.
struct PieChart {
    struct Slice {
        double value = 0;
        QColor color;
        QString mark;   // shown at the slice
        QString legend; // shown in the legend
    };
    QString title;
    bool legendVisible = false;
    // Degrees the pie is tipped back from facing the reader; above 0 it is drawn as a
    // disc with its front edge showing, still circular in its own plane.
    qreal tilt = 0;
    std::vector<Slice> slices;
};

// What a laid-out page holds, in millimetres from the top left corner of the printable
// area (inside the margins).
struct TextRun {
    QRectF rect; // one line of text, aligned within the rect
    QString text;
    TextStyle style;
};
struct RuleRun {
    QLineF line;
    qreal width = 0.2; // mm
};
struct ChartRun {
    QRectF rect;
    PieChart chart;
};
using PageRun = std::variant<TextRun, RuleRun, ChartRun>;

struct ReportPage {
    std::vector<PageRun> runs;
    QStringList lines; // what the page prints, in order
};

// A report laid out in pages: the result is the same whatever it is painted on.
struct ReportDocument {
    QPageLayout pageLayout;
    std::vector<ReportPage> pages;
    QStringList lines; // every page's lines, in order
};

// A report's pages, each laid out when it is asked for. Where the pages break, and so
// how many there are, is known from the start: a long report shows its first page
// without laying out the others.
class PagedReport {
public:
    PagedReport(PagedReport&&) noexcept;
    PagedReport& operator=(PagedReport&&) noexcept;
    ~PagedReport();

    QPageLayout pageLayout() const;
    int pageCount() const;
    // The page (from 0) as a whole layout of the report has it, laid out now.
    ReportPage page(int index) const;
    // The pages laid out so far, in the order they were asked for.
    std::vector<int> pagesLaidOut() const;

    struct Content;

private:
    friend class Report;
    explicit PagedReport(std::unique_ptr<Content> content);
    std::unique_ptr<Content> content_;
};

// The width a single line of text takes, in millimetres.
qreal textWidth(const QString& text, const TextStyle& style);
// The height of one line of text, in millimetres.
qreal lineHeight(const TextStyle& style);
// The text broken into lines no wider than the width: at word boundaries, inside a
// word wider than the width, and at the text's own line breaks.
QStringList wrapText(const QString& text, const TextStyle& style, qreal widthMm);

// Paints every page on the device, a new page for each after the first. The device's
// printable area is taken to be the document's. False when painting could not begin.
bool paintDocument(const ReportDocument& document, QPagedPaintDevice& device);
// The same for the pages from `first` to `last` (from 0; -1 for the last page), each laid
// out as it is painted.
bool paintPages(const PagedReport& pages, QPagedPaintDevice& device, int first = 0, int last = -1);
// Paints a page with its top left corner (inside the margins) at the painter's origin,
// with the scale of a device of that many pixels per millimetre.
void paintPage(QPainter& painter, const ReportPage& page, qreal pixelsPerMmX, qreal pixelsPerMmY);
// Draws the chart into the rect, given in the painter's coordinates.
void paintPieChart(QPainter& painter, const QRectF& rect, const PieChart& chart);
// Writes the document as a PDF file with the document's paper and margins.
bool writeDocumentPdf(const ReportDocument& document, const QString& path, const QString& title);
bool writePagesPdf(const PagedReport& pages, const QString& path, const QString& title);

} // namespace px
