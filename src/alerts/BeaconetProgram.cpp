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
    if (!server.isEmpty()) {
        if (!lock_.acquireForServer(server))
            return 0;
        try {
            data_.openServer(server);
        } catch (const DataError& e) {
            messageBoxes().show(MessageKind::Error, e.message());
            return 1;
        }
        return startWindows();
    }
    const QString connectionString = buildConnectionString(
        databaseFolder(executablePath_, userDataHome()), settings().databasePassword());
    const QString databasePath =
        QDir::fromNativeSeparators(parseConnectionString(connectionString).dataSource);
    if (!lock_.acquire(databasePath))
        return 0;
    try {
        data_.open(connectionString);
    } catch (const DataError& e) {
        messageBoxes().show(MessageKind::Error, e.message());
        return 1;
    }
    return startWindows();
}

std::optional<int> BeaconetProgram::startWindows() {
    window_ = std::make_unique<BeaconetMainWindow>();
    beaconet_ = std::make_unique<Beaconet>(data_, *window_);
    beaconet_->start();
    return std::nullopt;
}

} // namespace px
