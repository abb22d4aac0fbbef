#pragma once

#include <functional>

namespace px {

// Runs what a click or a keystroke asked of a data set. Nothing may escape into Qt's
// event loop: an error of the data set is shown in an error box, an operation stopped
// by a before-event stays silent. False when the action did not complete.
bool runUserAction(const std::function<void()>& action);

} // namespace px
