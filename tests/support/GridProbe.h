#pragma once

#include "controls/GridCells.h"

#include <QHeaderView>
#include <QList>
#include <QStringList>
#include <QTableView>

namespace px {

// A string-like grid as a user reads it: the header row, then every data row.
inline QList<QStringList> shownGrid(const QTableView& view) {
    const QAbstractItemModel& model = *view.model();
    QList<QStringList> rows;
    for (int row = 0; row <= model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << gridCellText(model, column, row);
        rows << cells;
    }
    return rows;
}

// The centre of a cell in the grid's own coordinates, the header as row 0.
inline QPoint gridCellCentre(const QTableView& view, int column, int row) {
    if (row == 0) {
        const QHeaderView* header = view.horizontalHeader();
        return header->pos() +
               QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                      header->height() / 2);
    }
    return view.viewport()->pos() + view.visualRect(view.model()->index(row - 1, column)).center();
}

} // namespace px
