#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <utility>

namespace px {

// The program's one way of telling the user about a failure: the error's own text in
// an error box. An operation stopped by a before-event (Abort) stays silent.
void showError(std::exception_ptr error);

// Runs what a click or a keystroke asked of a data set. Nothing may escape into Qt's
// event loop: an error is shown by showError. False when the action did not complete.
bool runUserAction(const std::function<void()>& action);

// Runs `action` as a user action each time `sender` emits `signal`, for as long as
// `receiver` lives: the one way a window ties a button or list to a handler that works
// on data sets.
template <typename Sender, typename Signal, typename Action>
QMetaObject::Connection connectAction(Sender* sender, Signal signal, const QObject* receiver,
                                      Action action) {
    return QObject::connect(sender, signal, receiver,
                            [action = std::move(action)] { runUserAction(action); });
}

} // namespace px
