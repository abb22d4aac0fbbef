#include "ComboBox.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>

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
    QAbstractItemView* list = view();
    QWidget* frame = list->parentWidget();
    if (frame)
        widenToLongestValue(frame, list);
    if (listRows_ <= 0 || count() > listRows_)
        return;
    // Qt fits the list to its values; the room of the missing rows goes under them.
    const int row = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : fontMetrics().height();
    const int extra = listRows_ * row - list->viewport()->height();
    if (frame && extra > 0)
        frame->resize(frame->width(), frame->height() + extra);
}

void ComboBox::widenToLongestValue(QWidget* frame, QAbstractItemView* list) {
    // Qt opens the list as wide as the box and cuts longer values in the middle: the
    // list grows to the longest instead, as far as the screen allows, and stays on it.
    int longest = 0;
    for (int row = 0; row < count(); ++row)
        longest =
            std::max(longest, list->sizeHintForIndex(model()->index(row, modelColumn())).width());
    const int extra = longest - list->viewport()->width();
    if (extra <= 0)
        return;
    QRect shown = frame->geometry();
    shown.setWidth(shown.width() + extra);
    if (const QScreen* where = frame->screen()) {
        const QRect room = where->availableGeometry();
        shown.setWidth(std::min(shown.width(), room.width()));
        if (shown.right() > room.right())
            shown.moveRight(room.right());
        if (shown.left() < room.left())
            shown.moveLeft(room.left());
    }
    frame->setGeometry(shown);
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
