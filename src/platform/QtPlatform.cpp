/*
 * Builds the Qt-backed platform services. Each of the ten services assigned here gets a newly made
 * Qt implementation, owned through unique_ptr. The filled struct is returned by value, so the
 * caller owns all of them and decides how long they live.
 */
#include "Platform.h"
#include "QtClock.h"
#include "QtFileDialogs.h"
#include "QtFileSystem.h"
#include "QtMessageBoxes.h"
#include "QtRegional.h"
#include "QtScreen.h"
#include "QtSettings.h"
#include "QtShell.h"
#include "QtTimers.h"
#include "QtTray.h"

namespace px {

Platform makeQtPlatform() {
    Platform services;
    services.messageBoxes = std::make_unique<QtMessageBoxes>();
    services.shell = std::make_unique<QtShell>();
    services.fileDialogs = std::make_unique<QtFileDialogs>();
    services.fileSystem = std::make_unique<QtFileSystem>();
    services.screen = std::make_unique<QtScreen>();
    services.regional = std::make_unique<QtRegional>();
    services.clock = std::make_unique<QtClock>();
    services.settings = std::make_unique<QtSettings>();
    services.timers = std::make_unique<QtTimers>();
    services.trays = std::make_unique<QtTrays>();
    return services;
}

} // namespace px
