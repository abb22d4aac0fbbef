/*
 * Keeps one process-wide Platform, created empty on first use, and hands out its services by
 * reference. installPlatform swaps in a whole new set and returns the old one, so a caller can put
 * it back later. Every accessor stops the program through qFatal when its service is missing, so
 * installation must come before any service is first used.
 */
#include "Platform.h"

#include <QtGlobal>
#include <utility>

namespace px {

namespace {

// The installed services. Used from the GUI thread only, like the services themselves.
Platform& installed() {
    static Platform services;
    return services;
}

template <typename Service>
Service& require(const std::unique_ptr<Service>& service, const char* name) {
    // An empty pointer means installPlatform was never called, or was given a set without this
    // service.
    if (!service) {
        qFatal("Pellucor: no %s service is installed; call px::installPlatform() at start-up "
               "(or use a ScopedFakePlatform in tests) before using it.",
               name);
    }
    return *service;
}

} // namespace

Platform installPlatform(Platform services) {
    // std::exchange moves the new set in and yields the previous one; dropping the returned value
    // destroys the old services.
    return std::exchange(installed(), std::move(services));
}

MessageBoxes& messageBoxes() {
    return require(installed().messageBoxes, "MessageBoxes");
}
Shell& shell() {
    return require(installed().shell, "Shell");
}
FileDialogs& fileDialogs() {
    return require(installed().fileDialogs, "FileDialogs");
}
FileSystem& fileSystem() {
    return require(installed().fileSystem, "FileSystem");
}
Screen& screen() {
    return require(installed().screen, "Screen");
}
Regional& regional() {
    return require(installed().regional, "Regional");
}
Clock& clock() {
    return require(installed().clock, "Clock");
}
Settings& settings() {
    return require(installed().settings, "Settings");
}
Timers& timers() {
    return require(installed().timers, "Timers");
}
Trays& trays() {
    return require(installed().trays, "Trays");
}

} // namespace px
