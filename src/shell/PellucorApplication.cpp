/*
 * Names the organisation and version, and wraps every event delivery so an exception from a
 * handler goes to the error box instead of leaving the event loop.
 */
#include "PellucorApplication.h"

#include "controls/UserAction.h"

namespace px {

PellucorApplication::PellucorApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setOrganizationName(QStringLiteral("Orrindale"));
    // The project's version, set in one place of the build.
    setApplicationVersion(QStringLiteral(PELLUCOR_VERSION));
}

void showUnhandledError(std::exception_ptr error) {
    showError(error);
}

bool PellucorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showUnhandledError(std::current_exception());
    }
    // Only reached after a caught exception.
    return false;
}

} // namespace px
