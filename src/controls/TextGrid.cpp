/*
 * Gives a QTableView the look of a string grid. setUpTextGrid prepares it once with its model;
 * resetTextGrid later restores the column widths and row height the user may have changed, then
 * scrolls to the first row.
 */
#include "TextGrid.h"

#include "FittedTitleHeader.h"
#include "TightCellDelegate.h"

#include <QHeaderView>
#include <QTableView>

namespace px {

void setUpTextGrid(QTableView& grid, QAbstractItemModel& model) {
    // The columns keep their fixed widths; the desktop's smaller grid font lets the usual
    // values fit in them whole.
    QFont compact = grid.font();
    compact.setPointSizeF(8);
    grid.setFont(compact);
    // The new header is installed before the model, and the header settings below apply to it.
    grid.setHorizontalHeader(new FittedTitleHeader(&grid));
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
    // The header row is 4 pixels taller than a body row: 20 pixels with the default height of 16.
    header->setFixedHeight(kTextGridRowHeight + 4);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The numbers column stands in for the row headers.
    QHeaderView* rows = grid.verticalHeader();
    // Hidden, yet its section sizes still set each row's height.
    rows->hide();
    rows->setMinimumSectionSize(kTextGridRowHeight);
    rows->setDefaultSectionSize(kTextGridRowHeight);
    rows->setSectionResizeMode(QHeaderView::Interactive);
}

void resetTextGrid(QTableView& grid, std::span<const int> columnWidths) {
    // Only as many columns as the span holds are reset; any further column keeps its width.
    for (int column = 0; column < int(columnWidths.size()); ++column)
        grid.setColumnWidth(column, columnWidths[size_t(column)]);
    grid.verticalHeader()->setDefaultSectionSize(kTextGridRowHeight);
    grid.scrollToTop();
}

} // namespace px
