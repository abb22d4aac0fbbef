#include "ComboBox.h"

#include <QAbstractItemView>
#include <QWheelEvent>

namespace px {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    // QComboBox takes the focus from the wheel by default, which would make the very
    // turn meant for the page a change of value.
    setFocusPolicy(Qt::StrongFocus);
}

void ComboBox::setListRows(int rows) {
    listRows_ = rows;
    if (rows > 0)
        setMaxVisibleItems(rows);
}

void ComboBox::showPopup() {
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
