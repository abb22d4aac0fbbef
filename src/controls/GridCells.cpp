/*
 * Maps positions on a table view to cells for grids whose cells act as links. gridCellAt turns a
 * point in grid coordinates into a column and row, where row 0 is the header and data rows count
 * from 1. routeGridMouse is called from an event filter; it maps mouse positions from the viewport
 * or header into grid coordinates before calling the hover and release handlers. A hover handler
 * can call showCellLink to set the cursor and the grid's hint.
 */
#include "GridCells.h"

#include "UserAction.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTableView>
#include <QToolTip>

namespace px {

std::pair<int, int> gridCellAt(const QTableView& grid, const QPoint& pos) {
    const QHeaderView* header = grid.horizontalHeader();
    if (header->isVisible() && header->geometry().contains(pos)) {
        // The x is made relative to the header, and logicalIndexAt accounts for moved sections.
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
    // Data row 0 comes back as row 1, leaving 0 for the header.
    return {column, row + 1};
}

QString gridCellText(const QAbstractItemModel& model, int column, int row) {
    if (row == 0)
        return model.headerData(column, Qt::Horizontal).toString();
    return model.index(row - 1, column).data().toString();
}

void showCellLink(QTableView& grid, const QPoint& pos, int linkColumn, const QString& hint) {
    const auto [column, row] = gridCellAt(grid, pos);
    // Only data rows of the link column count; its header cell does not.
    const bool link = column == linkColumn && row >= 1;
    grid.viewport()->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    grid.setToolTip(link ? hint : QString());
}

bool routeGridMouse(QTableView& grid, QObject* watched, QEvent* event,
                    const std::function<void(const QPoint&)>& hover,
                    const std::function<void(Qt::MouseButton, const QPoint&)>& release) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != grid.viewport() && widget != grid.horizontalHeader()))
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        runUserAction([&] { hover(widget->mapTo(&grid, pos)); });
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = widget->mapTo(&grid, mouse->position().toPoint());
        runUserAction([&] { release(mouse->button(), pos); });
        break;
    }
    case QEvent::ToolTip:
        // The grid's hint shows only while the hover handler has it switched on.
        if (widget == grid.viewport()) {
            auto* help = static_cast<QHelpEvent*>(event);
            if (grid.toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), grid.toolTip(), widget);
            // The tooltip event is consumed here, and every other event goes on to the grid.
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace px
