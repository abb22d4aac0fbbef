/*
 * Draws a 16 by 16 envelope outline on a transparent pixmap, with a V-shaped flap running from the
 * top corners to the centre.
 */
#include "EnvelopeIcon.h"

#include <QPainter>
#include <QPixmap>

namespace px {

QIcon envelopeIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 120), 1));
    p.setBrush(QColor(255, 250, 220));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
    p.end();
    return QIcon(pixmap);
}

} // namespace px
