#pragma once

// Commands report their errors through runUserAction (controls/UserAction.h).
#include "controls/UserAction.h"

#include <exception>
#include <utility>

namespace px {

// Runs a step whose failure the user is not told about: the commands stop where it
// failed and the data stays as the data set left it. True when it went through.
template <class Step> bool runQuietly(Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace px
