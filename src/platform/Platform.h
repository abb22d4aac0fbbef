#pragma once

#include "Clock.h"
#include "FileDialogs.h"
#include "FileSystem.h"
#include "MessageBoxes.h"
#include "Regional.h"
#include "Screen.h"
#include "Settings.h"
#include "Shell.h"
#include "Timers.h"
#include "Tray.h"

#include <memory>

namespace px {

// The services installed once at start-up; tests install doubles instead.
struct Platform {
    std::unique_ptr<MessageBoxes> messageBoxes;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<FileDialogs> fileDialogs;
    std::unique_ptr<FileSystem> fileSystem;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<Regional> regional;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Timers> timers;
    std::unique_ptr<Trays> trays;
};

// Replaces the installed services and returns the previous ones.
Platform installPlatform(Platform services);
// The Qt implementations of every service.
Platform makeQtPlatform();

MessageBoxes& messageBoxes();
Shell& shell();
FileDialogs& fileDialogs();
FileSystem& fileSystem();
Screen& screen();
Regional& regional();
Clock& clock();
Settings& settings();
Timers& timers();
Trays& trays();

// The product's title: caption of the message boxes and of the main window.
inline constexpr const char* kProductTitle = "Pellucor PRO 2005";

} // namespace px
