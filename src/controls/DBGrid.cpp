#include "DBGrid.h"

#include "FittedTitleHeader.h"
#include "GridDelegate.h"
#include "GridModel.h"
#include "UserAction.h"
#include "data/DataError.h"
#include "data/DataSet.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSet>
#include <algorithm>

namespace px {

namespace {

// Shares `available` pixels among columns in proportion to their weights, none below its
// minimum. A column that would fall below its minimum gets the minimum, and the others
// share what is left. When the minima alone do not fit, each column gets its minimum.
QList<int> shareWidth(const QList<int>& weights, const QList<int>& minima, int available) {
    const int n = int(weights.size());
    QList<int> widths = minima;
    QList<bool> fixed(n, false);
    for (;;) {
        int left = available;
        qint64 weightSum = 0;
        for (int c = 0; c < n; ++c) {
            if (fixed[c])
                left -= minima[c];
            else
                weightSum += std::max(weights[c], 1);
        }
        if (weightSum == 0 || left <= 0)
            return minima;
        bool changed = false;
        int given = 0, last = -1;
        for (int c = 0; c < n; ++c) {
            if (fixed[c])
                continue;
            widths[c] = int(qint64(left) * std::max(weights[c], 1) / weightSum);
            if (widths[c] < minima[c]) {
                fixed[c] = true;
                widths[c] = minima[c];
                changed = true;
            }
            given += widths[c];
            last = c;
        }
        if (!changed) {
            // The pixels lost to rounding go to the last column.
            widths[last] += left - given;
            return widths;
        }
    }
}

} // namespace

DBGrid::DBGrid(const QString& name, DataSource* source, const QList<GridColumn>& columns,
               QWidget* parent)
    : QTableView(parent), columns_(columns) {
    setObjectName(name);
    QStringList fields;
    for (const GridColumn& c : columns)
        fields << c.field;
    model_ = new DataSetModel(source->dataSet(), fields, this);
    QSet<int> readOnly, buttons;
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns[c].title.isEmpty())
            model_->setTitle(c, columns[c].title);
        // A button cell is filled by its button, never typed in.
        if (columns[c].readOnly || columns[c].editButton)
            readOnly << c;
        if (columns[c].editButton)
            buttons << c;
    }
    rows_ = new GridModel(model_, this);
    rows_->setReadOnlyColumns(readOnly);
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].fromText)
            rows_->setTextReader(c, columns[c].fromText);
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns[c].keyField.isEmpty())
            rows_->setKeyField(c, columns[c].keyField);
        if (columns[c].textColour || columns[c].background.isValid())
            rows_->setCellColours(c, columns[c].textColour, columns[c].background);
    }
    delegate_ = new GridDelegate(this, rows_);
    delegate_->setButtonColumns(buttons);
    for (int c = 0; c < columns.size(); ++c)
        if (!columns[c].pickList.isEmpty()) {
            delegate_->setPickList(c, columns[c].pickList);
            delegate_->setListRows(c, columns[c].listRows);
        }
    // Titles wider than their columns are drawn narrower, never cut.
    setHorizontalHeader(new FittedTitleHeader(this));
    setModel(rows_);
    setItemDelegate(delegate_);

    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    setAlternatingRowColors(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
    verticalHeader()->setFixedWidth(fontMetrics().height() + 4);
    verticalHeader()->setHighlightSections(false);
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].width > 0)
            setColumnWidth(c, columns[c].width);

    connect(delegate_, &GridDelegate::buttonClicked, this, &DBGrid::editButtonClicked);
    connect(delegate_, &GridDelegate::deleteAsked, this, &DBGrid::deleteRecord);
    connect(delegate_, &GridDelegate::escapePressed, this, &DBGrid::cancelRow);
    connect(delegate_, &GridDelegate::focusLeft, this, &DBGrid::leftGrid);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    connect(rows_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { resetting_ = true; });
    // After the models have taken the change in (they connected first).
    connect(rows_, &QAbstractItemModel::modelReset, this, [this] {
        resetting_ = false;
        followDataSet();
    });
    if (DataSet* ds = dataSet()) {
        // A number typed into a cell is written when the cell is left, or when the row is
        // saved or left from elsewhere (the navigator, a move of the data set) first.
        ds->addHeldInput(this, [this] {
            if (!delegate_->writeHeldText())
                throw Abort();
        });
        connect(ds, &DataSet::currentChanged, this, &DBGrid::followDataSet);
        connect(ds, &DataSet::stateChanged, this, &DBGrid::followDataSet);
        connect(ds, &DataSet::rowsReset, this, &DBGrid::followDataSet);
    }
    followDataSet();
}

DataSet* DBGrid::dataSet() const {
    return model_->dataSet();
}

int DBGrid::selectedColumn() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

void DBGrid::setPickList(int column, const QStringList& items) {
    if (column < 0 || column >= columns_.size())
        return;
    columns_[column].pickList = items;
    delegate_->setPickList(column, items);
}

void DBGrid::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setEditTriggers(readOnly
                        ? QAbstractItemView::NoEditTriggers
                        : QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                              QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
}

void DBGrid::followDataSet() {
    if (following_)
        return;
    const int row = rows_->currentRow();
    const QModelIndex current = currentIndex();
    if (current.isValid())
        lastColumn_ = current.column();
    if (row < 0 || (current.isValid() && current.row() == row)) {
        viewport()->update();
        return;
    }
    following_ = true;
    const int column = std::clamp(lastColumn_, 0, std::max(rows_->columnCount() - 1, 0));
    QItemSelectionModel::SelectionFlags select = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == QAbstractItemView::SelectRows)
        select |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(rows_->index(row, column), select);
    following_ = false;
    viewport()->update();
}

void DBGrid::onCurrentChanged(const QModelIndex& current) {
    // The buttons and the row indicator follow the current row.
    viewport()->update();
    verticalHeader()->viewport()->update();
    // While the rows are replaced the view picks a cell of its own; the data set's row
    // is shown once they are in.
    if (following_ || resetting_ || !current.isValid())
        return;
    lastColumn_ = current.column();
    if (current.row() == rows_->currentRow())
        return;
    // Leaving the cell refused what was typed: the user stays on the row to mend it.
    if (rows_->refusedWrite()) {
        followDataSet();
        return;
    }
    following_ = true;
    const bool moved = rows_->moveTo(current.row());
    following_ = false;
    // Refused (a save on the way failed) or shifted (a saved new row took its place in
    // the order): show where the data set really is.
    if (!moved || current.row() != rows_->currentRow())
        followDataSet();
}

bool DBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // The editor follows the current cell only while the grid has the focus: a data set
    // moved from elsewhere must not pull the focus into the grid.
    if (trigger == QAbstractItemView::CurrentChanged && !hasFocus() &&
        !isAncestorOf(QApplication::focusWidget()))
        return false;
    return QTableView::edit(index, trigger, event);
}

bool DBGrid::focusNextPrevChild(bool next) {
    // A reset hides the cell editor that has the focus, and the view would pass the
    // focus on by moving to another cell as Tab does, which moves the data set. The
    // focus stays in the grid instead; the editor reopens on the current row.
    if (resetting_) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

void DBGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (state() != QAbstractItemView::EditingState && currentIndex().isValid())
        edit(currentIndex(), QAbstractItemView::CurrentChanged, nullptr);
}

void DBGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    QWidget* now = QApplication::focusWidget();
    // Into a cell editor of the grid, its open list or another window: still in the grid.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason ||
        !now || GridDelegate::isWithin(this, now))
        return;
    leftGrid();
}

void DBGrid::leftGrid() {
    DataSet* ds = dataSet();
    if (ds && ds->active() && ds->state() == DataSetState::Insert && !ds->modified())
        runUserAction([ds] { ds->cancel(); });
}

void DBGrid::cancelRow() {
    DataSet* ds = dataSet();
    if (ds && ds->active() &&
        (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert))
        runUserAction([ds] { ds->cancel(); });
}

bool DBGrid::commitEditor(bool quiet) {
    const int refusals = rows_->refusals();
    rows_->setQuiet(quiet);
    if (QWidget* editor = indexWidget(currentIndex()))
        commitData(editor);
    // A text refused before, and still in its cell, is tried again.
    const bool taken = rows_->refusals() == refusals && rows_->writeRefusedText();
    rows_->setQuiet(false);
    return taken;
}

void DBGrid::deleteRecord() {
    DataSet* ds = dataSet();
    if (readOnly_ || !ds || !ds->active() || ds->isEmpty())
        return;
    if (!messageBoxes().askYesNo(QStringLiteral("Delete record?")))
        return;
    runUserAction([ds] { ds->remove(); });
}

void DBGrid::setColumnsFitWidth(bool fit) {
    if (fitWidth_ == fit)
        return;
    fitWidth_ = fit;
    if (!fit)
        return;
    // The texts shown decide the least widths: refit when they change.
    connect(rows_, &QAbstractItemModel::modelReset, this, &DBGrid::fitColumns);
    connect(rows_, &QAbstractItemModel::rowsInserted, this, &DBGrid::fitColumns);
    // Only a column shown whole is measured by its texts; a changed value elsewhere
    // leaves every width as it is (and a lookup shown again changes every cell).
    connect(rows_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                for (int c = std::max(from.column(), 0); c <= to.column() && c < columns_.size();
                     ++c)
                    if (columns_[c].showWhole) {
                        fitColumns();
                        return;
                    }
            });
    fitColumns();
}

void DBGrid::drawTitlesWhole() {
    QList<int> widths;
    for (int c = 0; c < columns_.size(); ++c)
        widths << columnWidth(c);
    auto* header = qobject_cast<FittedTitleHeader*>(horizontalHeader());
    if (!header) {
        header = new FittedTitleHeader(this);
        setHorizontalHeader(header);
    }
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths[c]);
    fitColumns();
}

bool DBGrid::viewportEvent(QEvent* event) {
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        fitColumns();
    return handled;
}

void DBGrid::fitColumns() {
    if (!fitWidth_ || fitting_ || columns_.isEmpty())
        return;
    fitting_ = true;
    const int button =
        GridDelegate::buttonRect(QRect(0, 0, 1000, verticalHeader()->defaultSectionSize())).width();
    // Titles are kept whole while there is room, in a narrower font when the header
    // draws them so and that is what fits; the texts of showWhole columns always.
    // Without room for either, the other columns may shrink to show a few letters.
    const auto* narrowing = qobject_cast<const FittedTitleHeader*>(horizontalHeader());
    const int few = fontMetrics().averageCharWidth() * 4;
    QList<int> weights, titled, narrowed, least;
    for (int c = 0; c < columns_.size(); ++c) {
        weights << (columns_[c].width > 0 ? columns_[c].width
                                          : horizontalHeader()->defaultSectionSize());
        const int title = horizontalHeader()->sectionSizeHint(c);
        const int narrowTitle = narrowing ? narrowing->narrowestWholeTitle(c) : title;
        if (columns_[c].showWhole) {
            // The rows in sight, as the view measures a column for its contents.
            const int content = sizeHintForColumn(c) + (columns_[c].editButton ? button : 0);
            titled << std::max(title, content);
            narrowed << std::max(narrowTitle, content);
            least << std::max(narrowTitle, content);
        } else {
            titled << title;
            narrowed << narrowTitle;
            least << std::min(narrowTitle, few);
        }
    }
    const int available = viewport()->width();
    auto fits = [available](const QList<int>& widths) {
        int sum = 0;
        for (int w : widths)
            sum += w;
        return sum <= available;
    };
    const QList<int>& minima = fits(titled) ? titled : fits(narrowed) ? narrowed : least;
    const QList<int> widths = shareWidth(weights, minima, available);
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths[c]);
    fitting_ = false;
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (event->key() == Qt::Key_Delete && ctrl) {
        deleteRecord();
        return;
    }
    const int column = selectedColumn();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ctrl && column >= 0 &&
        column < columns_.size() && columns_[column].editButton) {
        emit editButtonClicked(column);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cancelRow();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace px
