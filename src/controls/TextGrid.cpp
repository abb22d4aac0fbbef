#include "TextGrid.h"

#include "TightCellDelegate.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

namespace px {

namespace {

// Room left of a title, and right of it before the section's edge.
constexpr int kTitleMargin = 2;

// The column titles, drawn from the section's left edge in a font narrow enough for
// the whole title.
class TextGridHeader final : public QHeaderView {
public:
    explicit TextGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        // As the table's own header: a click selects the column.
        setSectionsClickable(true);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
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
};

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

void setUpTextGrid(QTableView& grid, QAbstractItemModel& model) {
    // The columns keep their fixed widths; the desktop's smaller grid font lets the usual
    // values fit in them whole.
    QFont compact = grid.font();
    compact.setPointSizeF(8);
    grid.setFont(compact);
    grid.setHorizontalHeader(new TextGridHeader(&grid));
    grid.setModel(&model);
    grid.setItemDelegate(new TightCellDelegate(&grid));
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.setWordWrap(false);
    QHeaderView* header = grid.horizontalHeader();
    header->setMinimumSectionSize(10);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setFixedHeight(kTextGridRowHeight + 4);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The numbers column stands in for the row headers.
    QHeaderView* rows = grid.verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(kTextGridRowHeight);
    rows->setDefaultSectionSize(kTextGridRowHeight);
    rows->setSectionResizeMode(QHeaderView::Interactive);
}

void resetTextGrid(QTableView& grid, std::span<const int> columnWidths) {
    for (int column = 0; column < int(columnWidths.size()); ++column)
        grid.setColumnWidth(column, columnWidths[size_t(column)]);
    grid.verticalHeader()->setDefaultSectionSize(kTextGridRowHeight);
    grid.scrollToTop();
}

} // namespace px
