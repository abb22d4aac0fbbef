#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QStyledItemDelegate>
#include <memory>

class QAbstractItemView;
class QComboBox;
class QStringListModel;

namespace px {

class GridModel;

// Draws and edits the cells of a data grid. Text typed into a text field goes into the
// row at once, as in an edit box; other fields are written when the cell is left.
// Cells of button columns show a "..." button on the current row.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(QAbstractItemView* view, GridModel* model);

    void setButtonColumns(const QSet<int>& columns) { buttons_ = columns; }
    bool hasButton(int column) const { return buttons_.contains(column); }
    void setPickList(int column, const QStringList& items);
    QStringList pickList(int column) const { return picks_.value(column); }
    // Writes what was typed into the open cell editor and is still held there (a number,
    // a date) into the current row. False when the row refused it; the error was shown.
    bool writeHeldText();
    // How many rows high the column's drop-down opens; 0: up to 12, fitted to its values.
    void setListRows(int column, int rows) { listRows_[column] = rows; }
    // Where the "..." button of a cell is drawn.
    static QRect buttonRect(const QRect& cell);
    // Whether the widget is the view or in it, counting the open list of a cell's
    // drop-down, which is a window of its own: the focus there has not left the view.
    static bool isWithin(const QWidget* view, const QWidget* widget);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

signals:
    void buttonClicked(int column);
    // Keys typed in a cell editor that the grid acts on.
    void deleteAsked();
    void escapePressed();
    // The focus went from a cell editor to a widget outside the grid.
    void focusLeft();

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QAbstractItemView* view_;
    GridModel* model_;
    QSet<int> buttons_;
    QHash<int, QStringList> picks_;
    // The values of each pick-list column as one model that every drop-down of the
    // column shows, made when the first one opens; a drop-down keeps its model alive.
    // Each value's first row is looked up in `rows`, made when first needed.
    struct PickValues {
        std::shared_ptr<QStringListModel> model;
        QHash<QString, int> rows;
        bool indexed = false;
    };
    mutable QHash<int, PickValues> pickModels_;
    QHash<int, int> listRows_;
    QPersistentModelIndex pressed_;
    mutable QPointer<QWidget> openEditor_;
    mutable QPersistentModelIndex openCell_;
    mutable bool writing_ = false;

    bool writesAsTyped(const QModelIndex& index) const;
    // The row of the drop-down's values that is exactly the text, or -1.
    int pickRow(const QComboBox& combo, int column, const QString& text) const;
    void typed(QWidget* editor, const QPersistentModelIndex& index, const QString& text) const;
};

} // namespace px
