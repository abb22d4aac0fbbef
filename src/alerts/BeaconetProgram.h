#pragma once

#include "BeaconetData.h"
#include "InstanceLock.h"

#include <QString>
#include <memory>
#include <optional>

namespace px {

class Beaconet;
class BeaconetMainWindow;

// Beaconet from its start to its loop: the lock for its database (file or server), the connection
// and its two tables, the hidden main window with the other two windows, the timers.
class BeaconetProgram {
public:
    // The database file is Pellucor.px in the folder of this executable.
    explicit BeaconetProgram(const QString& executablePath);
    ~BeaconetProgram();

    // Starts up. Returns the exit code when the program must end at once: 0 when another
    // copy already runs for this database file (nothing is shown), 1 when the file
    // cannot be read (after an error box). Returns nothing when the loop should run.
    std::optional<int> start();

    BeaconetMainWindow* mainWindow() const { return window_.get(); }

private:
    QString executablePath_;
    InstanceLock lock_;
    BeaconetData data_;
    std::unique_ptr<BeaconetMainWindow> window_;
    std::unique_ptr<Beaconet> beaconet_;
};

} // namespace px
