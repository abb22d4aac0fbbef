/*
 * Turns any exception from a user action into an error box: runUserAction catches everything and
 * passes it to showError, which takes the text according to the exception's type.
 */
#include "UserAction.h"

#include "data/DataError.h"
#include "platform/Platform.h"

namespace px {

void showError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Abort&) {
    } catch (const DataError& e) {
        messageBoxes().show(MessageKind::Error, e.message());
    } catch (const std::exception& e) {
        messageBoxes().show(MessageKind::Error, QString::fromUtf8(e.what()));
    } catch (...) {
        messageBoxes().show(MessageKind::Error, QStringLiteral("An unknown error occurred."));
    }
}

bool runUserAction(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (...) {
        showError(std::current_exception());
        return false;
    }
}

} // namespace px
