#include "ReportDocument.h"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QtMath>
#include <algorithm>

namespace px {

namespace {

// The chart is laid out in points (1/72 inch) and scaled into its place; its fonts are
// given in those units so that they keep their size on any device.
constexpr qreal kPointsPerInch = 72;
// Of the plot area, the share the pie takes: the rest is room for the marks.
constexpr qreal kPieSize = 0.62;
// A tilted pie's thickness, as a share of its radius, and its marks' arrows, in points.
constexpr qreal kThickness = 0.22;
constexpr qreal kArrowLength = 8;

QFont chartFont(int points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// A point of the pie's rim at an angle in degrees, counter-clockwise from three o'clock,
// on the ellipse that a tilted circle of radius rx shows.
QPointF rim(const QPointF& centre, qreal rx, qreal ry, qreal degrees) {
    const qreal a = qDegreesToRadians(degrees);
    return QPointF(centre.x() + rx * qCos(a), centre.y() - ry * qSin(a));
}

// The tilted pie in the plot area, in the chart's units: the front edge of each slice in
// a darker shade, then the slices' tops, then a mark with a short arrow at each slice.
// Slices run clockwise from twelve o'clock, as in the flat chart.
void paintTiltedPie(QPainter& painter, const QRectF& plot, const PieChart& pie) {
    double total = 0;
    for (const PieChart::Slice& s : pie.slices)
        total += s.value;
    if (total <= 0)
        return;

    const qreal lean = qCos(qDegreesToRadians(pie.tilt));
    const qreal depthShare = kThickness * qSin(qDegreesToRadians(pie.tilt));
    // The largest circle whose tilted disc, edge included, fits in the pie's share.
    const qreal rx =
        std::min(plot.width() * kPieSize / 2, plot.height() * kPieSize / (2 * lean + depthShare));
    const qreal ry = rx * lean;
    const qreal depth = rx * depthShare;
    const QPointF centre(plot.center().x(), plot.center().y() - depth / 2);
    const QRectF top(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);

    struct Span {
        qreal from, to; // degrees, from > to (clockwise)
    };
    std::vector<Span> spans;
    double done = 0;
    for (const PieChart::Slice& s : pie.slices) {
        const qreal from = 90 - done / total * 360;
        done += s.value;
        spans.push_back({from, 90 - done / total * 360});
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen edge(QColor(0, 0, 0, 90), 0.4);
    // The front edge: the part of each slice's rim that faces the reader (below the
    // centre, from nine o'clock round to three), swept down by the thickness. Slices lie
    // between 90 and -270 degrees, where that part runs from -180 to 0.
    for (size_t i = 0; i < spans.size(); ++i) {
        const QColor colour = pie.slices[i].color.isValid() ? pie.slices[i].color : Qt::gray;
        const qreal from = std::min<qreal>(spans[i].from, 0);
        const qreal to = std::max<qreal>(spans[i].to, -180);
        if (from <= to)
            continue;
        QPainterPath side;
        const int steps = std::max(2, int((from - to) / 3));
        for (int k = 0; k <= steps; ++k) {
            const QPointF p = rim(centre, rx, ry, from - (from - to) * k / steps);
            k == 0 ? side.moveTo(p) : side.lineTo(p);
        }
        for (int k = steps; k >= 0; --k)
            side.lineTo(rim(centre, rx, ry, from - (from - to) * k / steps) + QPointF(0, depth));
        side.closeSubpath();
        painter.setPen(edge);
        painter.setBrush(colour.darker(150));
        painter.drawPath(side);
    }
    for (size_t i = 0; i < spans.size(); ++i) {
        const QColor colour = pie.slices[i].color.isValid() ? pie.slices[i].color : Qt::gray;
        painter.setPen(edge);
        painter.setBrush(colour);
        if (spans[i].from - spans[i].to >= 360 - 1e-9)
            painter.drawEllipse(top);
        else
            painter.drawPie(top, qRound(spans[i].to * 16),
                            qRound((spans[i].from - spans[i].to) * 16));
    }

    painter.setFont(chartFont(8));
    const QFontMetricsF metrics(painter.font());
    for (size_t i = 0; i < spans.size(); ++i) {
        const qreal middle = (spans[i].from + spans[i].to) / 2;
        const qreal a = qDegreesToRadians(middle);
        const QPointF direction(qCos(a), -qSin(a));
        // The front half shows its edge, so its marks start below it.
        const QPointF start =
            rim(centre, rx, ry, middle) + QPointF(0, direction.y() > 0 ? depth : 0);
        const QPointF end = start + direction * kArrowLength;
        painter.setPen(QPen(Qt::black, 0.5));
        painter.drawLine(start, end);
        const QString text = pie.slices[i].mark;
        const qreal width = metrics.horizontalAdvance(text);
        const qreal x = direction.x() >= 0 ? end.x() + 1 : end.x() - 1 - width;
        const qreal y =
            end.y() + (direction.y() >= 0 ? metrics.ascent() / 2 + 1 : -metrics.descent() - 1);
        painter.drawText(QPointF(x, y), text);
    }
    painter.restore();
}

// A tilted chart is drawn whole here, in points inside the size given: the title at the
// top, the legend under it (in a row when it fits, else one entry per line), the pie in
// the rest.
void paintTiltedChart(QPainter& painter, const QSizeF& size, const PieChart& pie) {
    constexpr qreal kMargin = 2, kBox = 6, kBoxGap = 3, kEntryGap = 10, kRowGap = 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    qreal y = kMargin;
    if (!pie.title.isEmpty()) {
        painter.setFont(chartFont(9, true));
        const QFontMetricsF metrics(painter.font());
        const QString title =
            metrics.elidedText(pie.title, Qt::ElideRight, size.width() - 2 * kMargin);
        painter.setPen(Qt::black);
        painter.drawText(
            QPointF((size.width() - metrics.horizontalAdvance(title)) / 2, y + metrics.ascent()),
            title);
        y += metrics.height() + 4;
    }
    if (pie.legendVisible && !pie.slices.empty()) {
        painter.setFont(chartFont(8));
        const QFontMetricsF metrics(painter.font());
        std::vector<qreal> widths;
        qreal row = 0, column = 0;
        for (const PieChart::Slice& s : pie.slices) {
            widths.push_back(kBox + kBoxGap + metrics.horizontalAdvance(s.legend));
            row += widths.back() + (row > 0 ? kEntryGap : 0);
            column = std::max(column, widths.back());
        }
        const bool inRow = row <= size.width() - 2 * kMargin;
        qreal x = (size.width() - (inRow ? row : column)) / 2;
        for (size_t i = 0; i < pie.slices.size(); ++i) {
            const PieChart::Slice& s = pie.slices[i];
            const qreal middle = y + metrics.height() / 2;
            painter.setPen(QPen(Qt::black, 0.4));
            painter.setBrush(s.color.isValid() ? s.color : QColor(Qt::gray));
            painter.drawRect(QRectF(x, middle - kBox / 2, kBox, kBox));
            painter.drawText(QPointF(x + kBox + kBoxGap, y + metrics.ascent()), s.legend);
            if (inRow) {
                x += widths[i] + kEntryGap;
            } else {
                y += metrics.height() + kRowGap;
            }
        }
        y += inRow ? metrics.height() + kRowGap : 0;
    }
    painter.restore();
    paintTiltedPie(painter, QRectF(0, y, size.width(), std::max<qreal>(size.height() - y, 1)), pie);
}

} // namespace

void paintPieChart(QPainter& painter, const QRectF& rect, const PieChart& pie) {
    const QPaintDevice* device = painter.device();
    const QSizeF size(rect.width() * kPointsPerInch / device->logicalDpiX(),
                      rect.height() * kPointsPerInch / device->logicalDpiY());
    if (pie.tilt > 0) {
        painter.save();
        painter.translate(rect.topLeft());
        painter.scale(rect.width() / size.width(), rect.height() / size.height());
        paintTiltedChart(painter, size, pie);
        painter.restore();
        return;
    }

    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setTitle(pie.title);
    chart->setTitleFont(chartFont(10, true));
    chart->setTitleBrush(Qt::black);
    chart->legend()->setVisible(pie.legendVisible);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(chartFont(8));
    chart->legend()->setLabelColor(Qt::black);

    auto* series = new QPieSeries;
    for (const PieChart::Slice& s : pie.slices) {
        auto* slice = new QPieSlice(s.mark, s.value);
        if (s.color.isValid())
            slice->setColor(s.color);
        slice->setBorderColor(Qt::white);
        slice->setLabelVisible(true);
        slice->setLabelFont(chartFont(8));
        slice->setLabelColor(Qt::black);
        slice->setLabelArmLengthFactor(0.12);
        series->append(slice);
    }
    series->setPieSize(kPieSize);
    chart->addSeries(series);
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    for (qsizetype i = 0; i < markers.size() && i < qsizetype(pie.slices.size()); ++i)
        markers[i]->setLabel(pie.slices[size_t(i)].legend);

    chart->setGeometry(QRectF(QPointF(0, 0), size));
    chart->layout()->activate();
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    painter.save();
    scene.render(&painter, rect, scene.sceneRect(), Qt::IgnoreAspectRatio);
    painter.restore();
}

} // namespace px
