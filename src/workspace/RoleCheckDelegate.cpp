/*
 * Draws and edits the yes/no role cells of a grid. paint draws a centred check mark in every cell
 * from its "True"/"False" text. For a role column, createEditor makes one named check box laid
 * over the cell and remembers it in box_. A click or a printable key on the box toggles it and
 * commits at once. setModelData writes only a real change. hideCheckBoxes closes the box and
 * records the cell in hiddenAt_, so createEditor refuses that cell until cellEntered clears the
 * record.
 */
#include "RoleCheckDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>

namespace px {

namespace {

// The grid shows yes/no fields as "True" and "False".
bool isChecked(const QModelIndex& index) {
    // Only the exact text "True" counts as checked; "true", empty or null all read as unchecked.
    return index.data(Qt::EditRole).toString() == QLatin1String("True");
}

} // namespace

RoleCheckDelegate::RoleCheckDelegate(QAbstractItemView* view, const QHash<int, QString>& boxNames)
    : QStyledItemDelegate(view), view_(view), boxNames_(boxNames) {}

QCheckBox* RoleCheckDelegate::shownBox() const {
    // box_ is a QPointer, so it turns null once the view deletes the editor, and shownBox then
    // returns null.
    return box_ && box_->isVisible() ? box_.data() : nullptr;
}

void RoleCheckDelegate::hideCheckBoxes() {
    // The cell is recorded before the editor closes, so the view cannot reopen a box on that same
    // cell.
    hiddenAt_ = view_->currentIndex();
    if (QCheckBox* box = box_)
        emit closeEditor(box, QAbstractItemDelegate::NoHint);
}

QWidget* RoleCheckDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    // Returning null means no editor, both for columns outside boxNames_ and for the cell whose
    // box was hidden.
    if ((hiddenAt_.isValid() && hiddenAt_ == index) || !isRoleColumn(index.column()))
        return nullptr;
    auto* box = new QCheckBox(parent);
    box->setObjectName(boxNames_.value(index.column()));
    box->setAutoFillBackground(true);
    box->setFocusPolicy(Qt::StrongFocus);
    // A click on the box writes the role at once.
    connect(box, &QCheckBox::clicked, this,
            [this, box] { emit const_cast<RoleCheckDelegate*>(this)->commitData(box); });
    // box_ is mutable so this const method can remember the newest box for shownBox and
    // hideCheckBoxes.
    box_ = box;
    return box;
}

void RoleCheckDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QCheckBox*>(editor))
        box->setChecked(isChecked(index));
}

void RoleCheckDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    auto* box = qobject_cast<QCheckBox*>(editor);
    // An unchanged state writes nothing. A box opened on "True" and committed without a toggle
    // never calls setData.
    if (!box || box->isChecked() == isChecked(index))
        return;
    model->setData(index, box->isChecked());
}

void RoleCheckDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
    // Over the whole cell, the mark where the cells draw theirs.
    editor->setGeometry(option.rect);
    // The left margin is half the spare width, which centres the mark: a cell 80 wide with a box
    // hint of 20 gets a margin of 30. A box wider than its cell gets a margin of 0.
    editor->setContentsMargins(std::max(0, (option.rect.width() - editor->sizeHint().width()) / 2),
                               0, 0, 0);
}

void RoleCheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    // The text is cleared so "True" or "False" is not drawn; only the cell's background and
    // selection remain.
    cell.text.clear();
    QStyle* style = view_->style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view_);

    QStyleOptionButton mark;
    mark.initFrom(view_);
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view_),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, view_));
    mark.rect = QRect(QPoint(0, 0), size);
    // The mark is centred in the cell, matching where the centred editor shows its own.
    mark.rect.moveCenter(option.rect.center());
    mark.state = QStyle::State_Enabled | (isChecked(index) ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &mark, painter, view_);
}

void RoleCheckDelegate::toggle(QCheckBox* box) {
    box->setChecked(!box->isChecked());
    // A toggle commits at once, just as a click does.
    emit commitData(box);
}

bool RoleCheckDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* box = qobject_cast<QCheckBox*>(object);
    if (box && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // A key counts as printable when its text is non-empty, its first code is 32 or above and
        // neither Ctrl nor Alt is held. Space or "x" toggles the box. Tab, Enter and Escape carry
        // codes below 32, so they pass to the base filter.
        const bool printable = !text.isEmpty() && text.at(0).unicode() >= 32 &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (printable) {
            // The key is the toggle; the box must not act on it a second time.
            if (event->type() == QEvent::KeyPress)
                toggle(box);
            // The matching release is swallowed too, so neither half of the key reaches the box.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace px
