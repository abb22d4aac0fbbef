#include "ComboBox.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QWheelEvent>

namespace px {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    // QComboBox takes the focus from the wheel by default, which would make the very
    // turn meant for the page a change of value.
    setFocusPolicy(Qt::StrongFocus);
    // The values decide the open list's width: measured again after they change.
    QAbstractItemModel* values = model();
    const auto forget = [this] { valuesWidth_ = -1; };
    connect(values, &QAbstractItemModel::modelReset, this, forget);
    connect(values, &QAbstractItemModel::rowsInserted, this, forget);
    connect(values, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(values, &QAbstractItemModel::dataChanged, this, forget);
}

int ComboBox::valuesWidth() {
    if (valuesWidth_ < 0)
        valuesWidth_ = view()->sizeHintForColumn(modelColumn());
    return valuesWidth_;
}

void ComboBox::setListRows(int rows) {
    listRows_ = rows;
    if (rows > 0)
        setMaxVisibleItems(rows);
}

void ComboBox::showPopup() {
    // Qt makes the list as wide as the box and cuts longer values in the middle; the
    // list's least width widens it, and Qt keeps it on the screen.
    QAbstractItemView* values = view();
    const bool scrolls = count() > maxVisibleItems();
    const int scrollBar =
        scrolls ? values->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, values) : 0;
    values->setMinimumWidth(valuesWidth() + 2 * values->frameWidth() + scrollBar);
    QComboBox::showPopup();
    if (listRows_ <= 0 || count() > listRows_)
        return;
    // Qt fits the list to its values; the room of the missing rows goes under them.
    QAbstractItemView* list = view();
    QWidget* frame = list->parentWidget();
    const int row = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : fontMetrics().height();
    const int extra = listRows_ * row - list->viewport()->height();
    if (frame && extra > 0)
        frame->resize(frame->width(), frame->height() + extra);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        // Ignored, the event travels to the parent: the page scrolls.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace px
