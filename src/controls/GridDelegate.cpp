#include "GridDelegate.h"

#include "ComboBox.h"
#include "GridModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStringListModel>

namespace px {

namespace {

// Set on an editor whose text the user changed and that is written when the cell is
// left.
constexpr const char* kPending = "pxPendingInput";

QString editorText(const QWidget* editor) {
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    return {};
}

} // namespace

GridDelegate::GridDelegate(QAbstractItemView* view, GridModel* model)
    : QStyledItemDelegate(view), view_(view), model_(model) {}

QRect GridDelegate::buttonRect(const QRect& cell) {
    const int width = std::min(cell.height(), 20);
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

bool GridDelegate::isWithin(const QWidget* view, const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (widget == view)
            return true;
    return false;
}

bool GridDelegate::writesAsTyped(const QModelIndex& index) const {
    return model_->isTextColumn(index.column());
}

void GridDelegate::setPickList(int column, const QStringList& items) {
    picks_[column] = items;
    // Drop-downs open now keep the values they show; the next one shows these.
    pickModels_.remove(column);
}

int GridDelegate::pickRow(const QComboBox& combo, int column, const QString& text) const {
    const auto values = pickModels_.find(column);
    if (values == pickModels_.end() || combo.model() != values->model.get())
        return combo.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A long list is searched through a table of its values, made once, rather than
    // row by row each time a cell is entered.
    if (!values->indexed) {
        const QStringList items = values->model->stringList();
        values->rows.reserve(items.size());
        for (int row = 0; row < items.size(); ++row)
            if (!values->rows.contains(items[row]))
                values->rows.insert(items[row], row);
        values->indexed = true;
    }
    return values->rows.value(text, -1);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    const QPersistentModelIndex cell(index);
    QLineEdit* line = nullptr;
    QWidget* editor = nullptr;
    if (picks_.contains(index.column())) {
        // A drop-down that offers values and takes any other text typed.
        auto* combo = new ComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        combo->setMaxVisibleItems(12);
        // Filling a drop-down item by item costs the length of the list each time a
        // cell is entered; the column's values are made into a model once and shared.
        PickValues& values = pickModels_[index.column()];
        if (!values.model)
            values.model = std::make_shared<QStringListModel>(picks_.value(index.column()));
        combo->setModel(values.model.get());
        connect(combo, &QObject::destroyed, [keep = values.model] {});
        combo->setListRows(listRows_.value(index.column()));
        line = combo->lineEdit();
        connect(combo, &QComboBox::activated, this,
                [this, combo, cell](int i) { typed(combo, cell, combo->itemText(i)); });
        editor = combo;
    } else {
        line = new QLineEdit(parent);
        line->setFrame(false);
        editor = line;
    }
    connect(line, &QLineEdit::textEdited, this,
            [this, editor, cell](const QString& text) { typed(editor, cell, text); });
    openEditor_ = editor;
    openCell_ = cell;
    return editor;
}

bool GridDelegate::writeHeldText() {
    QWidget* editor = openEditor_;
    if (editor && editor->property(kPending).toBool() && openCell_.isValid() &&
        openCell_.row() == model_->currentRow()) {
        editor->setProperty(kPending, false);
        const QString text = editorText(editor);
        if (text != openCell_.data(Qt::EditRole).toString() && !model_->setData(openCell_, text))
            return false;
    }
    // A text refused when its cell was left still stands in the row.
    return model_->writeRefusedText();
}

void GridDelegate::typed(QWidget* editor, const QPersistentModelIndex& index,
                         const QString& text) const {
    if (!index.isValid())
        return;
    if (!writesAsTyped(index)) {
        // Held until the cell is left, but the row is in edit from the first key on, as
        // with an edit box: the navigator offers to save it.
        editor->setProperty(kPending, true);
        writing_ = true;
        model_->startEditing(index.row());
        writing_ = false;
        return;
    }
    writing_ = true;
    const bool ok = model_->setData(index, text);
    writing_ = false;
    if (!ok && index.isValid())
        setEditorData(editor, index);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // The notifications of a write of what is being typed must not put the text back
    // under the cursor.
    if (writing_)
        return;
    const QString text = index.data(Qt::EditRole).toString();
    editor->setProperty(kPending, false);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentText() != text) {
            combo->setCurrentIndex(pickRow(*combo, index.column(), text));
            combo->setEditText(text);
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (line->text() != text)
            line->setText(text);
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    // Only what the user typed is written, and only into the row it was typed for: when
    // the data set moved elsewhere in the meantime the typing is dropped rather than
    // dragging the data set back.
    if (!editor->property(kPending).toBool() || index.row() != model_->currentRow())
        return;
    editor->setProperty(kPending, false);
    const QString text = editorText(editor);
    if (text != index.data(Qt::EditRole).toString())
        model->setData(index, text);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    if (!hasButton(index.column()) || index.row() != model_->currentRow()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QRect button = buttonRect(option.rect);
    QStyleOptionViewItem text(option);
    text.rect.setRight(button.left() - 1);
    QStyledItemDelegate::paint(painter, text, index);

    QStyleOptionButton face;
    face.initFrom(view_);
    face.rect = button;
    face.state =
        QStyle::State_Enabled | (pressed_ == index ? QStyle::State_Sunken : QStyle::State_Raised);
    QStyle* style = view_->style();
    style->drawControl(QStyle::CE_PushButtonBevel, &face, painter, view_);
    painter->save();
    painter->setPen(option.palette.color(QPalette::ButtonText));
    painter->drawText(button, Qt::AlignCenter, QStringLiteral("..."));
    painter->restore();
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (hasButton(index.column()) && (press || type == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool onButton = index.row() == model_->currentRow() &&
                              buttonRect(option.rect).contains(mouse->position().toPoint());
        if (press && onButton && mouse->button() == Qt::LeftButton) {
            pressed_ = index;
            if (view_->currentIndex() != index)
                view_->setCurrentIndex(index);
            view_->viewport()->update();
            return true;
        }
        if (type == QEvent::MouseButtonRelease && pressed_.isValid()) {
            const bool clicked = pressed_ == index && onButton;
            pressed_ = QPersistentModelIndex();
            view_->viewport()->update();
            if (clicked)
                emit buttonClicked(index.column());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
            emit deleteAsked();
            return true;
        }
        if (key->key() == Qt::Key_Escape)
            emit escapePressed();
        if (auto* list = qobject_cast<QComboBox*>(editor); list && !list->view()->isVisible()) {
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // A closed list keeps its value: in a grid these keys move between rows,
                // and Alt with an arrow opens the list (as F4 does), where the arrows then
                // choose.
                if ((key->modifiers() & Qt::AltModifier) &&
                    (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                    list->showPopup();
                    return true;
                }
                // Ignored, the key travels on to the grid.
                key->ignore();
                return true;
            default:
                break;
            }
        }
    }
    const bool handled = QStyledItemDelegate::eventFilter(object, event);
    if (editor && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* now = QApplication::focusWidget();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && now &&
            !isWithin(view_, now))
            emit focusLeft();
    }
    return handled;
}

} // namespace px
