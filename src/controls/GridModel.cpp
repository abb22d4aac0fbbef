/*
 * Presents a data set model to a grid as its own rows, plus one extra row at the end while the
 * data set inserts or has no rows, and turns the view's writes into changes on the data set. Text
 * typed into a cell is read by the column's own reader, or as a date or yes/no value where the
 * field has that type; key columns write into their key field, the extra row into the current
 * record, and other rows go through the source model. A refused write is counted and flagged until
 * control returns to the event loop. Its text is held and shown in the cell while the row stays
 * current and in edit. `sync`, tied to the data set's signals, drops held text once the row is
 * left and resets the model when the row count or the need for the extra row changes.
 */
#include "GridModel.h"

#include "UserAction.h"
#include "data/DataError.h"
#include "platform/Platform.h"

#include <QTimer>

namespace px {

namespace {

// Text typed into a date cell, in the user's short date format, optionally followed
// by a time of day.
QVariant dateFromText(const QString& typed) {
    // Blank text gives a null value, so clearing the cell clears the field.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    // The whole text is tried as a date first and gives that day at midnight.
    if (const auto date = regional().parseShortDate(text))
        return QDateTime(*date, QTime(0, 0));
    // Otherwise the part before the first space must be a date and the rest a time; both must
    // parse.
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (space > 0) {
        const auto date = regional().parseShortDate(text.left(space));
        const auto time = regional().parseTime(text.mid(space + 1).trimmed());
        if (date && time)
            return QDateTime(*date, *time);
    }
    // The message quotes the text as typed, untrimmed; `setData` turns the throw into a refused
    // write.
    throw DataError(QStringLiteral("'%1' is not a valid date").arg(typed));
}

// Yes/no cells show "True" and "False" and take them back in any letter case.
QVariant yesNoFromText(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    // Besides "true" and "false" in any case, "1" and "0" are taken.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
        text == QLatin1String("0"))
        return false;
    throw DataError(QStringLiteral("'%1' is not a valid boolean value").arg(typed));
}

} // namespace

GridModel::GridModel(DataSetModel* source, QObject* parent)
    : QAbstractTableModel(parent), source_(source), dataSet_(source->dataSet()) {
    // Row count and extra row are cached here and refreshed only by `endReset`, so `rowCount`
    // stays stable between resets.
    sourceRows_ = source_->rowCount();
    extra_ = wantsExtraRow();
    connect(source_, &QAbstractItemModel::modelAboutToBeReset, this, &GridModel::beginReset);
    connect(source_, &QAbstractItemModel::modelReset, this, &GridModel::endReset);
    connect(source_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // During a reset every cell is re-read at its end, so changes in between are
                // skipped.
                if (resetting_)
                    return;
                // Cell by cell: the view refreshes an open editor only for a single cell.
                for (int r = from.row(); r <= to.row() && r < sourceRows_; ++r)
                    for (int c = from.column(); c <= to.column(); ++c)
                        emit dataChanged(index(r, c), index(r, c));
            });
    connect(source_, &QAbstractItemModel::headerDataChanged, this,
            &QAbstractItemModel::headerDataChanged);
    // `dataSet_` may be null; without it the model follows only the source model's own signals.
    if (DataSet* ds = dataSet_) {
        connect(ds, &DataSet::rowsReset, this, &GridModel::sync);
        connect(ds, &DataSet::currentChanged, this, &GridModel::sync);
        connect(ds, &DataSet::valuesChanged, this, &GridModel::sync);
        connect(ds, &DataSet::stateChanged, this, &GridModel::sync);
    }
}

DataSet* GridModel::dataSet() const {
    return dataSet_;
}

bool GridModel::wantsExtraRow() const {
    const DataSet* ds = dataSet_;
    // Example: an active data set with five source rows entering Insert wants the extra row, so
    // `rowCount` becomes 6.
    return ds && ds->active() && (ds->state() == DataSetState::Insert || source_->rowCount() == 0);
}

void GridModel::beginReset() {
    // Keeps a begin already pending from being doubled; `endReset` clears the flag.
    if (resetting_)
        return;
    resetting_ = true;
    beginResetModel();
}

void GridModel::endReset() {
    sourceRows_ = source_->rowCount();
    extra_ = wantsExtraRow();
    resetting_ = false;
    endResetModel();
}

void GridModel::dropHeldTextWhenLeft() {
    if (!held_)
        return;
    const DataSet* ds = dataSet_;
    const bool editing = ds && ds->active() &&
                         (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert);
    // While the held text's row is still current and in edit or insert, the text stays.
    if (editing && currentRow() == held_->row)
        return;
    const HeldText dropped = *held_;
    held_.reset();
    // The row count may have shrunk, so the cell is refreshed only if it still exists; that shows
    // the field's own value again.
    if (!resetting_ && dropped.row < rowCount() && dropped.column < columnCount())
        emit dataChanged(index(dropped.row, dropped.column), index(dropped.row, dropped.column));
}

void GridModel::sync() {
    // Saved, cancelled or left: the typed text that was refused goes with the edit.
    dropHeldTextWhenLeft();
    if (resetting_)
        return;
    // With the data set in Insert over five rows, `extra_` is false but wanted, so the model
    // resets and `currentRow` becomes 5.
    if (sourceRows_ != source_->rowCount() || extra_ != wantsExtraRow()) {
        beginReset();
        endReset();
        return;
    }
    // The extra row shows the data set's current record rather than a source row, so each of its
    // cells is refreshed.
    if (extra_)
        for (int c = 0; c < columnCount(); ++c)
            emit dataChanged(index(sourceRows_, c), index(sourceRows_, c));
    // The row indicator depends on the current row and the state, so every vertical header is
    // refreshed.
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

bool GridModel::contains(const QModelIndex& index) const {
    // Indexes of other models, or beyond the cached counts, are refused.
    return index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columnCount();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : sourceRows_ + (extra_ ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return source_->columnCount(parent);
}

int GridModel::currentRow() const {
    const DataSet* ds = dataSet_;
    if (!ds || !ds->active())
        return -1;
    // The extra row is current while inserting, and also when the data set has no rows.
    if (extra_ && (ds->state() == DataSetState::Insert || sourceRows_ == 0))
        return sourceRows_;
    const int row = ds->currentIndex();
    // A current index the cached count does not cover yet yields -1.
    return row < sourceRows_ ? row : -1;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!contains(index))
        return {};
    const DataSet* ds = dataSet_;
    if (!ds || !ds->active())
        return {};
    const QString field = source_->fieldAt(index.column());
    // Colours are answered before the display roles; the extra row outside Insert gives the colour
    // function a null value.
    if (role == Qt::BackgroundRole) {
        const QColor background = backgrounds_.value(index.column());
        return background.isValid() ? QVariant(background) : QVariant();
    }
    if (role == Qt::ForegroundRole) {
        const auto colour = textColours_.constFind(index.column());
        if (colour == textColours_.cend())
            return {};
        try {
            QVariant value;
            if (!isExtraRow(index.row()))
                value = ds->valueAt(index.row(), field);
            else if (ds->state() == DataSetState::Insert)
                value = ds->value(field);
            const QColor text = (*colour)(value);
            return text.isValid() ? QVariant(text) : QVariant();
        } catch (const DataError&) {
            return {};
        }
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // Held refused text stands in for the field so the user sees what they typed.
    if (held_ && held_->row == index.row() && held_->column == index.column())
        return held_->text;
    try {
        // Cells are edited as the text they show.
        if (!isExtraRow(index.row()))
            return ds->displayTextAt(index.row(), field);
        if (ds->state() == DataSetState::Insert)
            return ds->displayText(field);
    } catch (const DataError& e) {
        // A field that cannot be read is logged and shown blank.
        qWarning("%s", qPrintable(e.message()));
    }
    return QString();
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal)
        return source_->headerData(section, orientation, role);
    // The row indicator: an arrow on the current row, a star on a new row, a bar while
    // the current row is being edited.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // Only the current row gets an indicator.
    if (section != currentRow())
        return QString();
    // The blank row of an empty data set is no row yet.
    if (isExtraRow(section) && dataSet_->state() != DataSetState::Insert)
        return QString();
    switch (dataSet_->state()) {
    case DataSetState::Insert:
        return QStringLiteral("*");
    case DataSetState::Edit:
        return QStringLiteral("I");
    default:
        // Browse and any other state shows the arrow.
        return QString(QChar(0x25B6));
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!contains(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const DataSet* ds = dataSet_;
    // Inactive data sets and read-only columns give cells that are selectable but not editable.
    if (!ds || !ds->active() || readOnly_.contains(index.column()))
        return f;
    try {
        // A lookup column is editable only when it has a key field to write into; a field error
        // leaves it not editable.
        if (!ds->isLookup(source_->fieldAt(index.column())) || keyFields_.contains(index.column()))
            f |= Qt::ItemIsEditable;
    } catch (const DataError&) {
    }
    return f;
}

void GridModel::setTextReader(int column, std::function<QVariant(const QString&)> reader) {
    if (reader)
        readers_.insert(column, std::move(reader));
    else
        readers_.remove(column);
}

void GridModel::setKeyField(int column, const QString& field) {
    if (field.isEmpty())
        keyFields_.remove(column);
    else
        keyFields_.insert(column, field);
}

void GridModel::setCellColours(int column, std::function<QColor(const QVariant&)> text,
                               const QColor& background) {
    if (text)
        textColours_.insert(column, std::move(text));
    else
        textColours_.remove(column);
    if (background.isValid())
        backgrounds_.insert(column, background);
    else
        backgrounds_.remove(column);
}

bool GridModel::isTextColumn(int column) const {
    const DataSet* ds = dataSet_;
    const QString field = source_->fieldAt(column);
    try {
        return ds && ds->active() && ds->fieldType(field) == FieldType::Text &&
               !ds->isLookup(field);
    } catch (const DataError&) {
        return false;
    }
}

bool GridModel::startEditing(int row) {
    DataSet* ds = dataSet_;
    if (!ds || !ds->active())
        return false;
    // A row already in edit or insert is taken as it stands, without moving.
    if (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert)
        return true;
    // The result is whether the move and edit went through `runUserAction` without failing.
    return runUserAction([&] {
        if (!isExtraRow(row) && ds->currentIndex() != row)
            ds->moveTo(row);
        ds->edit();
    });
}

bool GridModel::writeRefusedText() {
    if (!held_)
        return true;
    // Refused while this event is handled: the user has just been told.
    if (refused_)
        return false;
    const HeldText held = *held_;
    // `setData` clears the held text first and holds it again only if this try is refused too.
    return setData(index(held.row, held.column), held.text);
}

void GridModel::noteRefusal() {
    ++refusals_;
    if (refused_)
        return;
    refused_ = true;
    // Several refusals in one event schedule a single reset of the flag, though each is counted.
    QTimer::singleShot(0, this, [this] { refused_ = false; });
}

bool GridModel::moveTo(int row) {
    DataSet* ds = dataSet_;
    // Nothing to do counts as success; the extra row is never moved to, since it is reached only
    // by inserting or on an empty data set.
    if (!ds || !ds->active() || row < 0 || row == currentRow() || isExtraRow(row))
        return true;
    return runUserAction([&] { ds->moveTo(row); });
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    DataSet* ds = dataSet_;
    const int row = index.row();
    const int column = index.column();
    const QString field = source_->fieldAt(column);
    // A new try at the held text: it is held again only if refused again.
    if (held_ && held_->row == row && held_->column == column)
        held_.reset();
    const auto write = [&] {
        QVariant stored = value;
        const auto reader = readers_.constFind(column);
        if (value.typeId() == QMetaType::QString && reader != readers_.cend()) {
            // The row goes into edit before the text is read: a refused value leaves the
            // user on the row, editing it.
            if (!isExtraRow(row) &&
                (ds->state() == DataSetState::Insert || ds->currentIndex() != row))
                ds->moveTo(row);
            ds->edit();
            stored = (*reader)(value.toString());
        } else if (value.typeId() == QMetaType::QString) {
            // Strings into date and yes/no fields are parsed; other fields, and non-string values,
            // are stored as given.
            if (ds->fieldType(field) == FieldType::DateTime)
                stored = dateFromText(value.toString());
            else if (ds->fieldType(field) == FieldType::Boolean)
                stored = yesNoFromText(value.toString());
        }
        const auto key = keyFields_.constFind(column);
        // A key column stores the read value into its key field, not into the column's own field.
        if (key != keyFields_.cend()) {
            // The name stands for the key of its row: the key is what the row keeps.
            if (!isExtraRow(row) &&
                (ds->state() == DataSetState::Insert || ds->currentIndex() != row))
                ds->moveTo(row);
            ds->edit();
            ds->setValue(*key, stored);
        } else if (isExtraRow(row)) {
            ds->edit();
            ds->setValue(field, stored);
        } else {
            source_->setData(source_->index(row, column), stored);
        }
    };
    bool ok = true;
    // When quiet, any exception counts as a refusal and nothing is reported.
    if (quiet_) {
        try {
            write();
        } catch (...) {
            ok = false;
        }
    } else {
        ok = runUserAction(write);
    }
    if (!ok) {
        noteRefusal();
        // The user stays on the row with the text typed, to mend it.
        const bool editing =
            ds && ds->active() &&
            (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert);
        // Example: "abc" typed into a date cell of row 2 while it is in edit is refused and held
        // as row 2 with "abc", which `data` then shows.
        if (value.typeId() == QMetaType::QString && editing && row == currentRow())
            held_ = HeldText{row, column, value.toString()};
    }
    // The refresh lets an open editor show either the held text or the field's value again.
    if (!ok && row < rowCount() && column < columnCount())
        emit dataChanged(this->index(row, column), this->index(row, column));
    return ok;
}

} // namespace px
