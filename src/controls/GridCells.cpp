#include "GridCells.h"

#include <QHeaderView>
#include <QTableView>

namespace px {

std::pair<int, int> gridCellAt(const QTableView& grid, const QPoint& pos) {
    const QHeaderView* header = grid.horizontalHeader();
    if (header->isVisible() && header->geometry().contains(pos)) {
        const int column = header->logicalIndexAt(pos.x() - header->x());
        return column < 0 ? std::pair(-1, -1) : std::pair(column, 0);
    }
    const QWidget* viewport = grid.viewport();
    if (!viewport->geometry().contains(pos))
        return {-1, -1};
    const QPoint at = pos - viewport->pos();
    const int row = grid.rowAt(at.y());
    const int column = grid.columnAt(at.x());
    if (row < 0 || column < 0)
        return {-1, -1};
    return {column, row + 1};
}

QString gridCellText(const QAbstractItemModel& model, int column, int row) {
    if (row == 0)
        return model.headerData(column, Qt::Horizontal).toString();
    return model.index(row - 1, column).data().toString();
}

void showCellLink(QTableView& grid, const QPoint& pos, int linkColumn, const QString& hint) {
    const auto [column, row] = gridCellAt(grid, pos);
    const bool link = column == linkColumn && row >= 1;
    grid.viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    grid.setToolTip(link ? hint : QString());
}

} // namespace px
