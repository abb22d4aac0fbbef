/*
 * Draws the logo once into a transparent 176x48 pixmap shown by the label, and turns a left-button
 * press followed by a release inside the widget into a call to onClick. The press handler sets the
 * flag that the release handler reads and clears.
 */
#include "MakerLogo.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace px {

MakerLogo::MakerLogo(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Image2"));
    setPixmap(picture());
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

QPixmap MakerLogo::picture() {
    const QSize size(176, 48);
    QPixmap pixmap(size);
    // A new QPixmap holds undefined pixels, so it is cleared first; with the translucent
    // background the rounded corners show what lies behind.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath plate;
    // The half-pixel offset and one-pixel shrink put the 1-pixel outline on whole pixels inside
    // the pixmap.
    plate.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 8, 8);
    p.fillPath(plate, QColor(255, 255, 255, 225));
    p.setPen(QPen(QColor(0x14, 0x2b, 0x45, 90), 1));
    p.drawPath(plate);

    // The emblem: a ring holding an amber crescent.
    const QRectF ring(11, 9, 30, 30);
    p.setPen(QPen(QColor(0x1d, 0x4e, 0x74), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(0xe8, 0x9a, 0x2c), 3.5, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree: the arc starts at 200 degrees and spans 200, on the
    // 16x16 circle left after moving 7 pixels in from each side.
    p.drawArc(ring.adjusted(7, 7, -7, -7), 200 * 16, 200 * 16);

    QFont name(QStringLiteral("DejaVu Serif"));
    name.setPixelSize(21);
    name.setBold(true);
    name.setLetterSpacing(QFont::PercentageSpacing, 104);
    p.setFont(name);
    p.setPen(QColor(0x14, 0x2b, 0x45));
    // The text begins at x=48, just right of the ring, which ends at 41.
    p.drawText(QRectF(48, 0, size.width() - 54, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Orrindale"));
    return pixmap;
}

void MakerLogo::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void MakerLogo::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the widget cancels the click, as a button does.
    const bool clicked = pressed_ && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    // Called after the base handler, once the pressed state is cleared.
    if (clicked && onClick)
        onClick();
}

} // namespace px
