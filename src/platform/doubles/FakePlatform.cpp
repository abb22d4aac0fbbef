/*
 * Builds a Platform whose every service slot holds a fake, either returned by value from
 * makeFakePlatform or installed for a scope by ScopedFakePlatform. Each fake is made through
 * emplace, which hands the base-typed slot ownership and keeps a typed pointer, so the scoped
 * object can expose each concrete fake while the Platform owns it. The timers are made after the
 * clock and are given it, so advancing them moves that same clock.
 */
#include "FakePlatform.h"

namespace px {

namespace {

// Moves a new fake into `slot` and returns its typed address.
template <typename Fake, typename Service> Fake* emplace(std::unique_ptr<Service>& slot) {
    auto fake = std::make_unique<Fake>();
    Fake* typed = fake.get();
    slot = std::move(fake);
    return typed;
}

} // namespace

Platform makeFakePlatform() {
    Platform services;
    emplace<FakeMessageBoxes>(services.messageBoxes);
    emplace<FakeShell>(services.shell);
    emplace<FakeFileDialogs>(services.fileDialogs);
    emplace<FakeFileSystem>(services.fileSystem);
    emplace<FakeScreen>(services.screen);
    emplace<FakeRegional>(services.regional);
    FakeClock* clock = emplace<FakeClock>(services.clock);
    emplace<FakeSettings>(services.settings);
    // The clock pointer must exist before this line; FakeTimers keeps it without owning it.
    services.timers = std::make_unique<FakeTimers>(clock);
    emplace<FakeTrays>(services.trays);
    return services;
}

ScopedFakePlatform::ScopedFakePlatform() {
    Platform services;
    boxes = emplace<FakeMessageBoxes>(services.messageBoxes);
    shell = emplace<FakeShell>(services.shell);
    dialogs = emplace<FakeFileDialogs>(services.fileDialogs);
    files = emplace<FakeFileSystem>(services.fileSystem);
    screenFake = emplace<FakeScreen>(services.screen);
    regionalFake = emplace<FakeRegional>(services.regional);
    clockFake = emplace<FakeClock>(services.clock);
    settingsFake = emplace<FakeSettings>(services.settings);
    auto timers = std::make_unique<FakeTimers>(clockFake);
    timersFake = timers.get();
    services.timers = std::move(timers);
    traysFake = emplace<FakeTrays>(services.trays);
    // The services that were installed before are kept so the destructor can put them back.
    previous_ = installPlatform(std::move(services));
}

ScopedFakePlatform::~ScopedFakePlatform() {
    // The fakes go out with the Platform this call hands back, which is dropped here.
    installPlatform(std::move(previous_));
}

} // namespace px
