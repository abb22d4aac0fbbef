#include "FittedTitleHeader.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionHeader>
#include <algorithm>

namespace px {

namespace {

// Room left of a title, and right of it before the section's edge.
constexpr int kTitleMargin = 2;

} // namespace

QFont fittedTitleFont(const QFont& font, const QString& title, int width) {
    const int natural = QFontMetrics(font).horizontalAdvance(title);
    if (natural <= width)
        return font;
    // A font narrows by whole percents, and only as far as it can: start from the
    // proportional guess and narrow on until the title fits, but not below half.
    QFont fitted = font;
    for (int stretch = std::clamp(100 * std::max(width, 0) / natural, 50, 99); stretch >= 50;
         --stretch) {
        fitted.setStretch(stretch);
        if (QFontMetrics(fitted).horizontalAdvance(title) <= width)
            break;
    }
    return fitted;
}

FittedTitleHeader::FittedTitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
}

void FittedTitleHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid())
        return;
    // As the header draws a section, but without its title.
    QStyleOptionHeader section;
    initStyleOption(&section);
    const QBrush button = section.palette.brush(QPalette::Button);
    const QBrush window = section.palette.brush(QPalette::Window);
    initStyleOptionForIndex(&section, logicalIndex);
    section.rect = rect;
    const QString title = section.text;
    section.text.clear();
    const QPointF brushOrigin = painter->brushOrigin();
    if (section.palette.brush(QPalette::Button) != button ||
        section.palette.brush(QPalette::Window) != window)
        painter->setBrushOrigin(rect.topLeft());
    style()->drawControl(QStyle::CE_Header, &section, painter, this);
    painter->setBrushOrigin(brushOrigin);

    const QRect room = rect.adjusted(kTitleMargin, 0, -kTitleMargin, 0);
    painter->save();
    painter->setFont(fittedTitleFont(painter->font(), title, room.width()));
    painter->setPen(section.palette.color(QPalette::ButtonText));
    painter->setClipRect(room);
    painter->drawText(room, int(section.textAlignment) | Qt::TextSingleLine, title);
    painter->restore();
}

} // namespace px
