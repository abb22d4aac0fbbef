#include "ProductPicture.h"

#include "MakerLogo.h"
#include "platform/Platform.h"

#include <QLinearGradient>
#include <QPainter>

namespace px {

QPixmap productPicture(int width, int height, const QString& line) {
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0.0, QColor(0x14, 0x2b, 0x45));
    sky.setColorAt(1.0, QColor(0x3b, 0x7a, 0x9a));
    p.fillRect(pixmap.rect(), sky);

    // The logo at its own size on the right, the text in what is left of the width.
    const QPixmap logo = MakerLogo::picture();
    const int margin = 12;
    const int logoLeft = width - logo.width() - margin;
    p.drawPixmap(logoLeft, (height - logo.height()) / 2, logo);

    const QRect text(margin + 4, margin / 2, logoLeft - 2 * margin, height - margin);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(std::max(14, height / 4));
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    const QFontMetrics titleMetrics(title);
    p.drawText(text.adjusted(0, 0, 0, -text.height() / 2 + titleMetrics.descent()),
               Qt::AlignLeft | Qt::AlignBottom, QString::fromLatin1(kProductTitle));
    QFont small = title;
    small.setBold(false);
    small.setPixelSize(std::max(11, height / 7));
    p.setFont(small);
    p.setPen(QColor(0xe8, 0xf0, 0xf6));
    p.drawText(text.adjusted(0, text.height() / 2 + 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, line);
    return pixmap;
}

} // namespace px
