#pragma once

#include "data/DataSetModel.h"

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <functional>

namespace px {

class DataSource;
class GridDelegate;
class GridModel;

struct GridColumn {
    QString field;
    QString title;
    bool readOnly = false;
    bool editButton = false;   // the cell shows a "..." button
    int width = 0;             // 0: the view's default
    QStringList pickList = {}; // offered in a drop-down; other text can still be typed
    int listRows = 0;          // the drop-down's height in rows; 0: up to 12, fitted
    bool showWhole = false;    // in a grid whose columns fit its width: never cut its texts
    // Reads the text typed into the cell as the value to store, throwing DataError to
    // refuse it; empty: the field's own reading.
    std::function<QVariant(const QString&)> fromText = {};
    // A lookup column the user picks in: what fromText makes of the picked name is
    // written into this field of the row (the lookup's key). Empty: a lookup column only
    // shows.
    QString keyField = {};
    // The colour a cell's text is drawn in for the cell's value; an invalid colour keeps
    // the grid's own.
    std::function<QColor(const QVariant&)> textColour = {};
    // The cells' background; invalid: the grid's own.
    QColor background = {};
};

// A grid over a data set: one row per row of the view, the current row followed both
// ways, cells typed in put the row into edit. A text a cell refuses stays in the cell and
// keeps the user on the row. In a list cell Up and Down move between rows like in any
// cell; Alt+Down or F4 opens the list. Cells with an edit button signal
// editButtonClicked(column) for the window to handle. Deleting a row (Ctrl+Delete)
// asks "Delete record?" through the message boxes; leaving the grid with an unchanged
// new row cancels it.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    DBGrid(const QString& name, DataSource* source, const QList<GridColumn>& columns,
           QWidget* parent = nullptr);

    DataSetModel* dataModel() const { return model_; }
    DataSet* dataSet() const;
    const QList<GridColumn>& columns() const { return columns_; }
    // The column of the selected cell, -1 for none.
    int selectedColumn() const;

    // What the view shows: the data model's rows plus the row being inserted.
    GridModel* gridModel() const { return rows_; }
    // Replaces the values a column's drop-down offers (lists read from a table).
    void setPickList(int column, const QStringList& items);
    // A read-only grid only shows and moves: no cell editor, no deleting.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // Ctrl+Delete: asks "Delete record?" and deletes the current row on Yes.
    void deleteRecord();
    // Writes what is still pending in the open cell editor, as leaving the cell does, and
    // tries again a text refused before that still stands in its cell. Quiet: a refused
    // value is not reported. False when a value was refused.
    bool commitEditor(bool quiet = false);
    // The columns share the grid's visible width, so that none starts out of sight: each
    // is at least as wide as its title, a showWhole column as the texts shown in it
    // (with its "..." button), and the rest of the width goes to the columns in
    // proportion to their given widths. Refitted as the grid is resized and its rows
    // change.
    void setColumnsFitWidth(bool fit);
    // Titles wider than their column are drawn in a narrower font, whole; columns fitted
    // to the width keep room for each title so drawn where the natural titles do not fit.
    void drawTitlesWhole();

    using QTableView::edit;

signals:
    void editButtonClicked(int column);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent* event) override;

private:
    DataSetModel* model_;
    QList<GridColumn> columns_;
    GridModel* rows_ = nullptr;
    GridDelegate* delegate_ = nullptr;
    bool readOnly_ = false;
    bool following_ = false;
    bool resetting_ = false;
    int lastColumn_ = 0;
    bool fitWidth_ = false;
    bool fitting_ = false;

    void followDataSet();
    void onCurrentChanged(const QModelIndex& current);
    void leftGrid();
    void cancelRow();
    void fitColumns();
};

} // namespace px
