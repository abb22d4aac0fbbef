/*
 * Paints laid-out report pages, made of text, rule and pie chart runs placed in millimetres, on
 * any paged device: the preview's screen through paintPage, and printers and PDF files through
 * paintPages and paintDocument. Every coordinate is multiplied by the device's pixels per
 * millimetre, taken from its logical DPI. paintEach opens one painter on the device, paints the
 * pages in order and asks the device for a new page between them. The PDF writers are set to
 * kPdfDpi before painting.
 */
#include "ReportDocument.h"
#include "platform/Platform.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace px {

namespace {

constexpr qreal kMmPerInch = 25.4;
// PDF files are written at the resolution text is measured at.
constexpr int kPdfDpi = 1200;

struct DeviceScale {
    // Horizontal and vertical scales are kept apart because a device's logical DPI can differ by
    // axis.
    qreal x, y; // device pixels per millimetre

    QRectF rect(const QRectF& mm) const {
        return QRectF(mm.left() * x, mm.top() * y, mm.width() * x, mm.height() * y);
    }
    QPointF point(const QPointF& mm) const { return QPointF(mm.x() * x, mm.y() * y); }
};

void paintRun(QPainter& painter, const DeviceScale& scale, const PageRun& run) {
    if (const auto* text = std::get_if<TextRun>(&run)) {
        painter.setFont(text->style.font());
        painter.setPen(Qt::black);
        // The style's horizontal alignment is kept, and the text always hangs from the rect's top
        // on one line; TextDontClip still draws text that runs past the rect.
        const int flags = int(text->style.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                          Qt::TextSingleLine | Qt::TextDontClip;
        painter.drawText(scale.rect(text->rect), flags, text->text);
    } else if (const auto* rule = std::get_if<RuleRun>(&run)) {
        QPen pen(Qt::black);
        // The rule's width is in millimetres and is scaled by the vertical factor.
        pen.setWidthF(rule->width * scale.y);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(scale.point(rule->line.p1()), scale.point(rule->line.p2()));
    } else if (const auto* chart = std::get_if<ChartRun>(&run)) {
        paintPieChart(painter, scale.rect(chart->rect), chart->chart);
    }
}

} // namespace

QFont TextStyle::font() const {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    // Unhinted glyphs measure the same at every resolution, so a line measured for the
    // layout takes the same room on the screen, in a PDF file and on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without ligatures a PDF reader finds and copies "office" as typed, not with the
    // single "ffi" glyph.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

namespace {

void beginPainting(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

template <class PageAt>
bool paintEach(QPagedPaintDevice& device, int first, int last, PageAt pageAt) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    beginPainting(painter);
    // Pixels per millimetre: at 1200 dpi about 47.24.
    const qreal x = device.logicalDpiX() / kMmPerInch, y = device.logicalDpiY() / kMmPerInch;
    for (int i = first; i <= last; ++i) {
        if (i > first && !device.newPage())
            return false;
        paintPage(painter, pageAt(i), x, y);
    }
    return painter.end();
}

} // namespace

void paintPage(QPainter& painter, const ReportPage& page, qreal pixelsPerMmX, qreal pixelsPerMmY) {
    const DeviceScale scale{pixelsPerMmX, pixelsPerMmY};
    for (const PageRun& run : page.runs)
        paintRun(painter, scale, run);
}

bool paintDocument(const ReportDocument& document, QPagedPaintDevice& device) {
    // The document's pages are already laid out and are painted by reference.
    return paintEach(device, 0, int(document.pages.size()) - 1,
                     [&document](int i) -> const ReportPage& { return document.pages[size_t(i)]; });
}

bool paintPages(const PagedReport& pages, QPagedPaintDevice& device, int first, int last) {
    // A negative or too-large last means through the last page, and a negative first means page 0.
    if (last < 0 || last >= pages.pageCount())
        last = pages.pageCount() - 1;
    // Each page is laid out by pages.page(i) as it is reached.
    return paintEach(device, std::max(first, 0), last, [&pages](int i) { return pages.page(i); });
}

namespace {

QPdfWriter* pdfWriter(QPdfWriter& writer, const QPageLayout& layout, const QString& title) {
    // Set before the layout, so the page is measured at the resolution text is laid out at.
    writer.setResolution(kPdfDpi);
    writer.setPageLayout(layout);
    writer.setTitle(title);
    writer.setCreator(QString::fromLatin1(kProductTitle));
    // Hands back the same writer so the callers can configure it and paint it in one expression.
    return &writer;
}

} // namespace

bool writeDocumentPdf(const ReportDocument& document, const QString& path, const QString& title) {
    QPdfWriter writer(path);
    return paintDocument(document, *pdfWriter(writer, document.pageLayout, title));
}

bool writePagesPdf(const PagedReport& pages, const QString& path, const QString& title) {
    QPdfWriter writer(path);
    return paintPages(pages, *pdfWriter(writer, pages.pageLayout(), title));
}

} // namespace px
