#pragma once

#include "FakeClock.h"
#include "FakeFileDialogs.h"
#include "FakeFileSystem.h"
#include "FakeMessageBoxes.h"
#include "FakeRegional.h"
#include "FakeScreen.h"
#include "FakeSettings.h"
#include "FakeShell.h"
#include "FakeTimers.h"
#include "FakeTray.h"
#include "platform/Platform.h"

namespace px {

// A fake of every service, in their default state.
Platform makeFakePlatform();

// Installs a fake of every service for its lifetime and puts the previous services
// back when it ends. The members reach the installed fakes:
//
//     ScopedFakePlatform fakes;
//     fakes.boxes->answers = {true};
//     ...code under test...
//     EXPECT_EQ(fakes.boxes->shown.size(), 1u);
class ScopedFakePlatform {
public:
    ScopedFakePlatform();
    ~ScopedFakePlatform();
    ScopedFakePlatform(const ScopedFakePlatform&) = delete;
    ScopedFakePlatform& operator=(const ScopedFakePlatform&) = delete;

    FakeMessageBoxes* boxes = nullptr;
    FakeShell* shell = nullptr;
    FakeFileDialogs* dialogs = nullptr;
    FakeFileSystem* files = nullptr;
    FakeScreen* screenFake = nullptr;
    FakeRegional* regionalFake = nullptr;
    FakeClock* clockFake = nullptr;
    FakeSettings* settingsFake = nullptr;
    // Moves the fake clock along with its ticks.
    FakeTimers* timersFake = nullptr;
    FakeTrays* traysFake = nullptr;

private:
    Platform previous_;
};

} // namespace px
