#pragma once

#include <QString>
#include <functional>
#include <utility>

class QAbstractItemModel;
class QEvent;
class QObject;
class QPoint;
class QTableView;

namespace px {

// The grids that list contacts read their cells the way a string grid does: by column and
// row, row 0 being the header row.

// The cell under a point of the grid's own coordinates; (-1, -1) outside every cell.
std::pair<int, int> gridCellAt(const QTableView& grid, const QPoint& pos);
// A cell's text: the column's title on row 0, else the model's text.
QString gridCellText(const QAbstractItemModel& model, int column, int row);
// Over a cell of `linkColumn` below the header: the hand cursor and `hint`; elsewhere
// neither.
void showCellLink(QTableView& grid, const QPoint& pos, int linkColumn, const QString& hint);

// For a window's event filter watching the grid's viewport and header: sends mouse moves
// and releases to `hover` and `release` in the grid's own coordinates, each run as a user
// action, and shows the grid's hint only while it is set. True when the event is consumed.
bool routeGridMouse(QTableView& grid, QObject* watched, QEvent* event,
                    const std::function<void(const QPoint&)>& hover,
                    const std::function<void(Qt::MouseButton, const QPoint&)>& release);

} // namespace px
