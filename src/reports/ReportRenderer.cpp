#include "ReportDocument.h"
#include "platform/Platform.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace px {

namespace {

constexpr qreal kMmPerInch = 25.4;
// PDF files are written at the resolution text is measured at.
constexpr int kPdfDpi = 1200;

struct DeviceScale {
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
        const int flags = int(text->style.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                          Qt::TextSingleLine | Qt::TextDontClip;
        painter.drawText(scale.rect(text->rect), flags, text->text);
    } else if (const auto* rule = std::get_if<RuleRun>(&run)) {
        QPen pen(Qt::black);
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

bool paintDocument(const ReportDocument& document, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const DeviceScale scale{device.logicalDpiX() / kMmPerInch, device.logicalDpiY() / kMmPerInch};
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        for (const PageRun& run : document.pages[i].runs)
            paintRun(painter, scale, run);
    }
    return painter.end();
}

bool writeDocumentPdf(const ReportDocument& document, const QString& path, const QString& title) {
    QPdfWriter writer(path);
    writer.setResolution(kPdfDpi);
    writer.setPageLayout(document.pageLayout);
    writer.setTitle(title);
    writer.setCreator(QString::fromLatin1(kProductTitle));
    return paintDocument(document, writer);
}

} // namespace px
