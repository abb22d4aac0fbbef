#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace px {

// A repeating timer of the window thread. Its period starts again from the moment it is
// started, and it counts elapsed time, not the wall clock, so setting the clock does not
// move it.
class Timer {
public:
    virtual ~Timer() = default;
    // Starts a full interval from now, also when it was already running.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
};

// Makes timers: the Qt event loop's, or the tests' virtual time.
class Timers {
public:
    virtual ~Timers() = default;
    // A stopped timer that calls onTimeout at each tick. The name says whose timer it
    // is ("Timer2", "MeetingAlertsForm.Timer66"); tests find timers by it.
    virtual std::unique_ptr<Timer> create(const QString& name, std::function<void()> onTimeout) = 0;
};

} // namespace px
