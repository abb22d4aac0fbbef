#pragma once

// What a widget writes when it paints, read back as text: a paint device whose engine
// keeps the text of every drawText, with its width in the font it was drawn in, and
// draws nothing else.

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QTextItem>
#include <QWidget>

namespace px {

class DrawnTextDevice final : public QPaintDevice {
public:
    explicit DrawnTextDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    QStringList texts() const { return engine_.texts; }
    QList<qreal> widths() const { return engine_.widths; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        QStringList texts;
        QList<qreal> widths;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            texts << item.text();
            widths << QFontMetricsF(item.font()).horizontalAdvance(item.text());
        }
        Type type() const override { return User; }
    };
    QSize size_;
    mutable Engine engine_;
};

// The texts a widget draws when it paints itself whole.
inline QStringList drawnTexts(QWidget& widget) {
    DrawnTextDevice device(widget.size());
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.texts();
}

// The width of `text` as the widget draws it whole, in the font it draws it in; -1 when
// the widget does not draw it whole.
inline qreal drawnWidth(QWidget& widget, const QString& text) {
    DrawnTextDevice device(widget.size());
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    const qsizetype at = device.texts().indexOf(text);
    return at < 0 ? -1 : device.widths().at(at);
}

} // namespace px
