#pragma once

#include "data/DataSetModel.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <functional>
#include <optional>

namespace px {

// What a grid shows of a data set model: its rows, plus one row at the end while a
// new row is being entered (or, on an empty data set, the blank row where typing
// starts one). Cells write straight into the current row; the row indicator heads the
// rows.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(DataSetModel* source, QObject* parent = nullptr);

    // Cells of these columns are never typed in.
    void setReadOnlyColumns(const QSet<int>& columns) { readOnly_ = columns; }
    // Text typed into the column is read by `reader` (which throws DataError to refuse
    // it) rather than by the field's own rules.
    void setTextReader(int column, std::function<QVariant(const QString&)> reader);
    // A lookup column that writes the key of the name picked (read by the column's text
    // reader) into `field` of the row.
    void setKeyField(int column, const QString& field);
    // The colour of the column's text for a value (invalid: the view's own) and the
    // column's background (invalid: the view's own).
    void setCellColours(int column, std::function<QColor(const QVariant&)> text,
                        const QColor& background);
    // While quiet, a refused write is not reported in an error box.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    // Whether a write was refused while the current event is handled: the focus leaving
    // a cell and the click that moved it come in one event.
    bool refusedWrite() const { return refused_; }
    // How many writes were refused so far.
    int refusals() const { return refusals_; }
    // Text typed into a cell of the current row and refused stays in the cell, the row in
    // edit, until the user mends or cancels it: the row is neither left nor saved without
    // it. True while such text is held.
    bool holdsRefusedText() const { return held_.has_value(); }
    // Writes the held text again; true when none is held or it is taken now. A text
    // refused while the current event is handled is not tried (nor reported) again.
    bool writeRefusedText();
    // Puts the row into edit (moving to it first) as the user starts typing into one of
    // its cells; false when the data set refused, which was reported.
    bool startEditing(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Puts the row into edit (moving to it first when it is not current) and writes the
    // value; an error is shown in an error box and the cell shows the field again.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    DataSet* dataSet() const;
    // The row of the view standing for the data set's current row, -1 for none.
    int currentRow() const;
    // Makes the data set's current row the one the user chose; false when it refused.
    bool moveTo(int row);
    bool isExtraRow(int row) const { return extra_ && row == sourceRows_; }
    // True when the column shows a text field (not a number, date, yes/no or lookup).
    bool isTextColumn(int column) const;

private:
    DataSetModel* source_;
    QPointer<DataSet> dataSet_;
    QSet<int> readOnly_;
    int sourceRows_ = 0;
    bool extra_ = false;
    bool resetting_ = false;
    bool quiet_ = false;
    bool refused_ = false;
    int refusals_ = 0;
    QHash<int, std::function<QVariant(const QString&)>> readers_;
    QHash<int, QString> keyFields_;
    QHash<int, std::function<QColor(const QVariant&)>> textColours_;
    QHash<int, QColor> backgrounds_;
    struct HeldText {
        int row;
        int column;
        QString text;
    };
    std::optional<HeldText> held_;

    bool contains(const QModelIndex& index) const;
    bool wantsExtraRow() const;
    void sync();
    void beginReset();
    void endReset();
    void noteRefusal();
    void dropHeldTextWhenLeft();
};

} // namespace px
