#pragma once

#include "platform/Timers.h"

#include <QString>
#include <memory>
#include <vector>

namespace px {

class FakeClock;

// Timers on virtual time: nothing ticks until the test moves time on, and then every
// tick that falls due fires in order, so a day of ticks runs in milliseconds. The fake
// clock, when given, moves along with the ticks.
class FakeTimers final : public Timers {
public:
    explicit FakeTimers(FakeClock* clock = nullptr);
    ~FakeTimers() override;

    std::unique_ptr<Timer> create(const QString& name, std::function<void()> onTimeout) override;

    // Moves time on by this many milliseconds, firing each tick that falls due on the
    // way, the earliest first (ties in the order the timers were made).
    void advance(qint64 ms);
    // Virtual milliseconds since these timers were made.
    qint64 elapsed() const;
    // The live timer of that name, or nullptr.
    const Timer* find(const QString& name) const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace px
