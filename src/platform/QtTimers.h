#pragma once

#include "Timers.h"

namespace px {

// Timers of the Qt event loop, precise to the millisecond: a coarse timer may drift by
// 5 % of its interval, which for twelve hours is more than half an hour.
class QtTimers final : public Timers {
public:
    std::unique_ptr<Timer> create(const QString& name, std::function<void()> onTimeout) override;
};

} // namespace px
