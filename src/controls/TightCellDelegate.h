#pragma once

#include <QStyledItemDelegate>

namespace px {

// Draws a cell's text 1 pixel from its left edge and cuts what does not fit, without an
// ellipsis: narrow columns then show a short value whole, where the style's own padding
// and ellipsis would leave "Custo...". Read-only grids only: it draws, it does not edit.
class TightCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace px
