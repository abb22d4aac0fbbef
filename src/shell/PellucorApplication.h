#pragma once

#include <QApplication>

namespace px {

// The application object. Errors that escape an event handler end up here: they are
// shown in an error box with their own text and the operation is abandoned; Abort
// stops an operation silently.
class PellucorApplication : public QApplication {
    Q_OBJECT
public:
    PellucorApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the error of an exception in an error box; silent for Abort.
void showUnhandledError(std::exception_ptr error);

} // namespace px
