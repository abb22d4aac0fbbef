#include "ProductPicture.h"

#include "MakerLogo.h"
#include "platform/Platform.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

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
    // Each line at the size the height allows, smaller when the width left of the logo
    // would cut it.
    auto fitted = [&](QFont font, const QString& line) {
        while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(line) > text.width())
            font.setPixelSize(font.pixelSize() - 1);
        return font;
    };
    const QString name = QString::fromLatin1(kProductTitle);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(std::max(14, height / 4));
    title.setBold(true);
    title = fitted(title, name);
    p.setFont(title);
    p.setPen(Qt::white);
    const QFontMetrics titleMetrics(title);
    p.drawText(text.adjusted(0, 0, 0, -text.height() / 2 + titleMetrics.descent()),
               Qt::AlignLeft | Qt::AlignBottom, name);
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(std::max(11, height / 7));
    p.setFont(fitted(small, line));
    p.setPen(QColor(0xe8, 0xf0, 0xf6));
    p.drawText(text.adjusted(0, text.height() / 2 + 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, line);
    return pixmap;
}

} // namespace px
