#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace px {

// Runs the action and, from inside the modal window it opens, runs inside(window) with
// the window that is then modal. A zero-delay timer is the only way in: exec() does not
// return before the window closes, so inside must close it (accept, reject, a button).
// When the action opens no modal window, inside is not called. Returns the window that
// was modal, or null.
template <class Action, class Inside> QWidget* duringModal(Action&& action, Inside&& inside) {
    QWidget* modal = nullptr;
    QObject guard; // the timer dies with the call should it not have fired
    QTimer::singleShot(0, &guard, [&] {
        modal = QApplication::activeModalWidget();
        if (modal)
            inside(modal);
    });
    action();
    QApplication::processEvents();
    return modal;
}

// Runs the action; a modal window it opens is closed at once. Returns that window, or
// null when none opened.
template <class Action> QWidget* duringModal(Action&& action) {
    return duringModal(std::forward<Action>(action), [](QWidget* window) { window->close(); });
}

} // namespace px
