#include "UserAction.h"

#include "data/DataError.h"
#include "platform/Platform.h"

#include <exception>

namespace px {

bool runUserAction(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Abort&) {
    } catch (const DataError& e) {
        messageBoxes().show(MessageKind::Error, e.message());
    } catch (const std::exception& e) {
        messageBoxes().show(MessageKind::Error, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

} // namespace px
