#pragma once

// Pellucor as the user runs it, for the benchmarks: the real start-up (every long-lived
// window created and bound, the data sets opened), the main window shown and painted,
// and the commands reached through the same menus, buttons and keys a user's clicks
// and keys reach. Only the message boxes and file dialogs are answered by fakes, so
// that nothing waits for a person.

#include "platform/Platform.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QWidget;

namespace px {
class FakeFileDialogs;
class FakeMessageBoxes;
class MainWindow;
class PellucorStartup;
} // namespace px

namespace px::bench {

// Installs the Qt services with fakes for the boxes and dialogs, for its lifetime.
class ProgramPlatform {
public:
    ProgramPlatform();
    ~ProgramPlatform();
    ProgramPlatform(const ProgramPlatform&) = delete;
    ProgramPlatform& operator=(const ProgramPlatform&) = delete;

    FakeMessageBoxes* boxes = nullptr;
    FakeFileDialogs* dialogs = nullptr;

private:
    Platform previous_;
};

class ProgramSession {
public:
    // Starts Pellucor on the Pellucor.px of the folder given, as if the program lay there.
    explicit ProgramSession(const QString& databasePath);
    ~ProgramSession();

    PellucorStartup& program() { return *startup_; }
    MainWindow& mainWindow();

private:
    std::unique_ptr<PellucorStartup> startup_;
};

// Sends a left click to the middle of a shown button, as the mouse does.
void click(QAbstractButton* button);
void click(QWidget* widget, const QPoint& at);

// When a timed command's clock starts and stops: the benchmark's own clock follows it.
struct Timing {
    std::function<void()> start, stop;
};

// Runs open, which opens a modal window (a menu command, a button); once that window is
// first painted, runs inside(window) from its own message loop and then closes it.
// Returns the seconds from the start of open to the end of the first paint.
double whileModal(const std::function<void()>& open,
                  const std::function<void(QWidget*)>& inside = {}, const Timing* timing = nullptr);

// Seconds from the start of action to the moment the posted work it caused (repaints
// included) is done. The work posted before it is done first, untimed.
double timeUntilIdle(const std::function<void()>& action, const Timing* timing = nullptr);

} // namespace px::bench
