/*
 * Starts Beaconet in order. It reads the server setting to pick a file or a server. It takes the
 * instance lock for that database, opens the data, and only then creates the hidden window and
 * Beaconet and starts its timers.
 */
#include "BeaconetProgram.h"

#include "Beaconet.h"
#include "BeaconetMainWindow.h"
#include "data/ConnectionString.h"
#include "data/DataError.h"
#include "platform/InstallLayout.h"
#include "platform/Platform.h"

#include <QDir>

namespace px {

BeaconetProgram::BeaconetProgram(const QString& executablePath) : executablePath_(executablePath) {}

BeaconetProgram::~BeaconetProgram() {
    // The core's timers refer to the window; they go first.
    beaconet_.reset();
    window_.reset();
}

std::optional<int> BeaconetProgram::start() {
    const QString server = settings().databaseServer();
    const QString connectionString =
        server.isEmpty() ? buildConnectionString(databaseFolder(executablePath_, userDataHome()),
                                                 settings().databasePassword())
                         : QString();
    // The lock is taken before the file is opened, so a second copy ends with 0 without reading
    // anything.
    const bool locked = server.isEmpty() ? lock_.acquire(QDir::fromNativeSeparators(
                                               parseConnectionString(connectionString).dataSource))
                                         : lock_.acquireForServer(server);
    if (!locked)
        return 0;
    try {
        if (server.isEmpty())
            data_.open(connectionString);
        else
            data_.openServer(server);
    } catch (const DataError& e) {
        messageBoxes().show(MessageKind::Error, e.message());
        return 1;
    }
    // Created only after the data has opened, because start() reads MAlerts at once.
    window_ = std::make_unique<BeaconetMainWindow>();
    beaconet_ = std::make_unique<Beaconet>(data_, *window_);
    beaconet_->start();
    return std::nullopt;
}

} // namespace px
