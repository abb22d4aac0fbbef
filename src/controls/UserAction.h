#pragma once

#include <exception>
#include <functional>

namespace px {

// The program's one way of telling the user about a failure: the error's own text in
// an error box. An operation stopped by a before-event (Abort) stays silent.
void showError(std::exception_ptr error);

// Runs what a click or a keystroke asked of a data set. Nothing may escape into Qt's
// event loop: an error is shown by showError. False when the action did not complete.
bool runUserAction(const std::function<void()>& action);

} // namespace px
