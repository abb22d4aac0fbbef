/*
 * Fakes notification-area icons: each FakeTray gets a Record in a deque and a pointer in live,
 * both at the same index, and writes what it is told into that record. FakeTrays reads records by
 * index, delivers clicks through live, and tells every live icon when a notification area appears.
 * Records outlive their icons, and the deque keeps references to earlier records valid as new ones
 * are appended; the State is shared, so icons outliving FakeTrays still have somewhere to write.
 */
#include "FakeTray.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace px {

namespace {
class FakeTray;
}

struct FakeTrays::State {
    bool available = true;
    int menuPopups = 0;
    std::deque<Record> records;
    // The live icon of each record, nullptr once it is destroyed.
    std::vector<FakeTray*> live;
};

namespace {

class FakeTray final : public Tray {
public:
    FakeTray(std::shared_ptr<FakeTrays::State> state,
             std::function<void(TrayActivation)> onActivated, std::function<void()> onTrayAppeared)
        : onActivated(std::move(onActivated)), onTrayAppeared(std::move(onTrayAppeared)),
          state_(std::move(state)), index_(state_->records.size()) {
        state_->records.emplace_back();
        state_->live.push_back(this);
    }
    ~FakeTray() override {
        record().destroyed = true;
        // Cleared rather than erased so later icons keep their indexes.
        state_->live[index_] = nullptr;
    }

    bool isAvailable() const override { return state_->available; }
    void show() override {
        record().calls.append(QStringLiteral("show"));
        // Showing while no notification area is available records the call but leaves the icon
        // hidden.
        record().shown = state_->available;
    }
    void hide() override {
        record().calls.append(QStringLiteral("hide"));
        record().shown = false;
    }
    bool isShown() const override { return state_->records[index_].shown; }
    void setIcon(const QIcon& icon) override { record().icon = icon; }
    void setToolTip(const QString& text) override { record().toolTip = text; }
    void setContextMenu(QMenu* menu) override { record().contextMenu = menu; }

    std::function<void(TrayActivation)> onActivated;
    std::function<void()> onTrayAppeared;

private:
    FakeTrays::Record& record() { return state_->records[index_]; }

    std::shared_ptr<FakeTrays::State> state_;
    std::size_t index_;
};

} // namespace

FakeTrays::FakeTrays() : state_(std::make_shared<State>()) {}

FakeTrays::~FakeTrays() = default;

std::unique_ptr<Tray> FakeTrays::create(std::function<void(TrayActivation)> onActivated,
                                        std::function<void()> onTrayAppeared) {
    return std::make_unique<FakeTray>(state_, std::move(onActivated), std::move(onTrayAppeared));
}

void FakeTrays::setAvailable(bool available) {
    // Only a change from false to true counts; setting true twice calls no handler.
    const bool appeared = available && !state_->available;
    state_->available = available;
    if (!appeared)
        return;
    // An icon may be destroyed by the owner's handler; look each one up again.
    for (std::size_t i = 0; i < state_->live.size(); ++i)
        if (FakeTray* tray = state_->live[i]; tray && tray->onTrayAppeared)
            tray->onTrayAppeared();
}

std::size_t FakeTrays::count() const {
    return state_->records.size();
}

const FakeTrays::Record& FakeTrays::record(std::size_t index) const {
    return state_->records.at(index);
}

void FakeTrays::activate(std::size_t index, TrayActivation activation) {
    // at() throws std::out_of_range for an index no icon ever had.
    FakeTray* tray = state_->live.at(index);
    if (!tray)
        throw std::logic_error("FakeTrays::activate: that icon was destroyed");
    if (!tray->isShown())
        throw std::logic_error("FakeTrays::activate: nobody can click an icon that is not shown");
    // The popup is counted only for a context click on an icon with a menu, and before the owner's
    // handler runs.
    if (activation == TrayActivation::Context && state_->records[index].contextMenu)
        ++state_->menuPopups;
    if (tray->onActivated)
        tray->onActivated(activation);
}

int FakeTrays::menuPopups() const {
    return state_->menuPopups;
}

} // namespace px
