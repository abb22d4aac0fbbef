/*
 * Paints each cell in two passes: first the style draws the background, selection and focus with
 * the text removed, then the text is drawn left-aligned on one line, clipped to the cell less its
 * first pixel.
 */
#include "TightCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace px {

void TightCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    // Left in place, the text would also be drawn by the style, padded and elided.
    cell.text.clear();
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    const QRect room = cell.rect.adjusted(1, 0, 0, 0);
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(
        cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(room);
    painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace px
