#include "ReportDocument.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegend>
#include <QLegendMarker>
#include <QPaintDevice>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>

namespace px {

namespace {

// The chart is laid out in points (1/72 inch) and scaled into its place; its fonts are
// given in those units so that they keep their size on any device.
constexpr qreal kPointsPerInch = 72;

QFont chartFont(int points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

void paintPieChart(QPainter& painter, const QRectF& rect, const PieChart& pie) {
    const QPaintDevice* device = painter.device();
    const QSizeF size(rect.width() * kPointsPerInch / device->logicalDpiX(),
                      rect.height() * kPointsPerInch / device->logicalDpiY());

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
    // Room around the pie for the marks.
    series->setPieSize(0.62);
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
