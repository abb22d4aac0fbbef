/*
 * Runs timers on shared virtual time: each FakeTimer registers the address of its own Entry in the
 * State's list and removes it when destroyed. advance repeatedly picks the earliest active entry
 * that falls due, moves virtual time and the optional FakeClock to its due time, and fires it. The
 * State is shared, so timers that outlive their FakeTimers still have a list to leave.
 */
#include "FakeTimers.h"

#include "FakeClock.h"

#include <algorithm>

namespace px {

struct FakeTimers::State {
    struct Entry {
        QString name;
        std::function<void()> onTimeout;
        bool active = false;
        int interval = 0;
        qint64 due = 0;
        qint64 order = 0;
        const Timer* owner = nullptr;
    };
    FakeClock* clock = nullptr;
    // Virtual milliseconds since construction; due times are counted on this scale.
    qint64 now = 0;
    // Count of timers made, handed out as each timer's order to break ties between equal due
    // times.
    qint64 made = 0;
    std::vector<Entry*> entries;

    void moveClockTo(qint64 ms) {
        // The clock moves by the virtual difference, e.g. from now 1000 to 1500 it gains 500 ms.
        if (clock)
            clock->current = clock->current.addMSecs(ms - now);
        now = ms;
    }
};

namespace {

class FakeTimer final : public Timer {
public:
    FakeTimer(std::shared_ptr<FakeTimers::State> state, const QString& name,
              std::function<void()> onTimeout)
        : state_(std::move(state)) {
        entry_.name = name;
        entry_.onTimeout = std::move(onTimeout);
        entry_.order = state_->made++;
        entry_.owner = this;
        state_->entries.push_back(&entry_);
    }
    // The list holds the address of entry_, so it must leave the list before entry_ is destroyed.
    ~FakeTimer() override { std::erase(state_->entries, &entry_); }

    void start(int intervalMs) override {
        entry_.active = true;
        // An interval of 0 or less becomes 1 ms, so advance cannot keep firing a timer at the same
        // moment forever.
        entry_.interval = std::max(intervalMs, 1);
        // Counted from the current virtual time, so starting a running timer again restarts its
        // countdown.
        entry_.due = state_->now + entry_.interval;
    }
    void stop() override { entry_.active = false; }
    bool isActive() const override { return entry_.active; }
    int interval() const override { return entry_.interval; }

private:
    std::shared_ptr<FakeTimers::State> state_;
    FakeTimers::State::Entry entry_;
};

} // namespace

FakeTimers::FakeTimers(FakeClock* clock) : state_(std::make_shared<State>()) {
    state_->clock = clock;
}

FakeTimers::~FakeTimers() {
    // Timers still alive afterwards no longer move a clock that may be gone.
    state_->clock = nullptr;
}

std::unique_ptr<Timer> FakeTimers::create(const QString& name, std::function<void()> onTimeout) {
    return std::make_unique<FakeTimer>(state_, name, std::move(onTimeout));
}

void FakeTimers::advance(qint64 ms) {
    // E.g. one 300 ms timer started at 0 and advance(1000) fires at 300, 600 and 900, then leaves
    // now at 1000.
    const qint64 target = state_->now + ms;
    for (;;) {
        State::Entry* next = nullptr;
        for (State::Entry* e : state_->entries)
            if (e->active && e->due <= target &&
                (!next || e->due < next->due || (e->due == next->due && e->order < next->order)))
                next = e;
        if (!next)
            break;
        state_->moveClockTo(next->due);
        // Rescheduled before the handler runs, so a start() inside the handler sets the due time
        // that is kept.
        next->due += next->interval;
        // The handler may stop, restart or destroy its own timer: it is not touched after.
        const std::function<void()> fire = next->onTimeout;
        fire();
    }
    state_->moveClockTo(target);
}

qint64 FakeTimers::elapsed() const {
    return state_->now;
}

const Timer* FakeTimers::find(const QString& name) const {
    for (const State::Entry* e : state_->entries)
        if (e->name == name)
            return e->owner;
    return nullptr;
}

} // namespace px
