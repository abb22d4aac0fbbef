#pragma once

#include <exception>
#include <utility>

namespace px {

// The error of a failed command, shown as the application's default handler shows it:
// the error's own text in an error box. Abort (a save the data rules refused) stays
// silent.
void showCommandError(std::exception_ptr error);

// Runs a command step and shows its error, if any. True when the step went through.
template <class Step> bool runReported(Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (...) {
        showCommandError(std::current_exception());
        return false;
    }
}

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
