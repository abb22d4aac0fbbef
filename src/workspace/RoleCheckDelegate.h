#pragma once

#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QCheckBox;

namespace px {

// The yes/no role cells of the buying-centre grid. Every cell shows its role as a check
// mark; the focused cell is edited through the role's own check box (named after the
// role) laid over it. A printable key typed while the box is shown toggles the role and
// writes it into the row at once, as a click on the box does.
class RoleCheckDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // boxNames: the check box's object name for each role column.
    RoleCheckDelegate(QAbstractItemView* view, const QHash<int, QString>& boxNames);

    bool isRoleColumn(int column) const { return boxNames_.contains(column); }
    // The check box shown over the focused cell; null while none is.
    QCheckBox* shownBox() const;
    // Takes the check box away until the user enters a cell again.
    void hideCheckBoxes();
    // A cell was entered: its check box may show again.
    void cellEntered() { hiddenAt_ = QPersistentModelIndex(); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QAbstractItemView* view_;
    QHash<int, QString> boxNames_;
    // The cell whose check box was taken away, while the focus stays in it.
    QPersistentModelIndex hiddenAt_;
    mutable QPointer<QCheckBox> box_;
    void toggle(QCheckBox* box);
};

} // namespace px
