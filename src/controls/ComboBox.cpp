#include "ComboBox.h"

#include <QWheelEvent>

namespace px {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    // QComboBox takes the focus from the wheel by default, which would make the very
    // turn meant for the page a change of value.
    setFocusPolicy(Qt::StrongFocus);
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
