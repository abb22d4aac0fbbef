#include "MainBackground.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace px {

namespace {

// Drawn at a 4:3 size: the picture holds no text, so stretching it to any screen shape
// only widens its curves.
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 768;

QPainterPath wave(double baseline, double amplitude, double phase) {
    QPainterPath path(QPointF(0, baseline));
    const double w = kPictureWidth;
    path.cubicTo(QPointF(w * 0.30, baseline - amplitude * (1 + phase)),
                 QPointF(w * 0.60, baseline + amplitude * (1 - phase)),
                 QPointF(w, baseline - amplitude * 0.4));
    return path;
}

} // namespace

MainBackground::MainBackground(QWidget* parent) : QWidget(parent), picture_(picture()) {
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPixmap MainBackground::picture() {
    QPixmap pixmap(kPictureWidth, kPictureHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, kPictureWidth, kPictureHeight);
    sky.setColorAt(0.0, QColor(0x14, 0x2b, 0x45));
    sky.setColorAt(0.55, QColor(0x23, 0x4e, 0x74));
    sky.setColorAt(1.0, QColor(0x3b, 0x7a, 0x9a));
    p.fillRect(pixmap.rect(), sky);

    // A soft light in the upper left, where the eye starts.
    QRadialGradient glow(QPointF(kPictureWidth * 0.22, kPictureHeight * 0.18), kPictureWidth * 0.5);
    glow.setColorAt(0.0, QColor(255, 255, 255, 46));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(pixmap.rect(), glow);

    // Translucent ribbons across the lower half.
    for (int i = 0; i < 7; ++i) {
        QPen pen(QColor(255, 255, 255, 18 + i * 5));
        pen.setWidthF(1.5 + i * 0.6);
        p.setPen(pen);
        p.drawPath(wave(kPictureHeight * (0.58 + i * 0.045), 60 + i * 9, i * 0.12));
    }
    QPainterPath band = wave(kPictureHeight * 0.80, 70, 0.3);
    band.lineTo(kPictureWidth, kPictureHeight);
    band.lineTo(0, kPictureHeight);
    band.closeSubpath();
    p.fillPath(band, QColor(255, 255, 255, 16));
    return pixmap;
}

void MainBackground::anchorBottomRight(QWidget* child, int margin) {
    anchored_ = child;
    margin_ = margin;
    placeAnchored();
}

void MainBackground::paintEvent(QPaintEvent* event) {
    // Scaled once per size: a window moved over the frame repaints only what it uncovered.
    if (scaled_.size() != size())
        scaled_ = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(this);
    p.drawPixmap(event->rect(), scaled_, event->rect());
}

void MainBackground::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAnchored();
}

void MainBackground::placeAnchored() {
    if (!anchored_)
        return;
    anchored_->adjustSize();
    anchored_->move(width() - anchored_->width() - margin_,
                    height() - anchored_->height() - margin_);
}

} // namespace px
