#include "PellucorApplication.h"

#include "data/DataError.h"
#include "platform/Platform.h"

namespace px {

PellucorApplication::PellucorApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Pellucor"));
    setOrganizationName(QStringLiteral("Orrindale"));
}

void showUnhandledError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Abort&) {
    } catch (const DataError& e) {
        messageBoxes().show(MessageKind::Error, e.message());
    } catch (const std::exception& e) {
        messageBoxes().show(MessageKind::Error, QString::fromUtf8(e.what()));
    }
}

bool PellucorApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showUnhandledError(std::current_exception());
    }
    return false;
}

} // namespace px
