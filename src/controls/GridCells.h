#pragma once

#include <QString>
#include <utility>

class QAbstractItemModel;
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

} // namespace px
