#pragma once

#include <span>

class QAbstractItemModel;
class QTableView;

namespace px {

// The read-only lists of text that windows show the way a string grid does: a header row,
// rows of one height that the user may change, columns of set widths that the user may
// resize, ranges that the user may select, and column 0 numbering the rows in place of
// row headers.

// The height of a row, in pixels, until the user changes it.
inline constexpr int kTextGridRowHeight = 16;

// Shows `model` in `grid` and gives the grid that look and behaviour. The model keeps
// column 0 for the row numbers.
void setUpTextGrid(QTableView& grid, QAbstractItemModel& model);

// Puts back what the user may have changed: the columns' widths, in column order, and the
// rows' height; and shows the first row.
void resetTextGrid(QTableView& grid, std::span<const int> columnWidths);

} // namespace px
