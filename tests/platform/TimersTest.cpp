/*
 * Checks FakeTimers, which runs timers on simulated time tied to a FakeClock, and QtTimers, which
 * runs them in Qt's event loop. create takes a name and a handler, and the caller owns the result
 * through a unique_ptr. FakeTimers::advance fires each due tick in time order, with elapsed() and
 * the clock set to that tick before its handler runs.
 */
#include "platform/QtTimers.h"
#include "platform/doubles/FakeClock.h"
#include "platform/doubles/FakeTimers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

namespace px {
namespace {

// Ticks fire in time order, each timer counts from its own start, a restart begins a
// whole new period, and the clock moves along with the ticks.
TEST(FakeTimers, FireDueTicksInOrderAndMoveTheClock) {
    FakeClock clock;
    const QDateTime start = clock.current;
    FakeTimers timers(&clock);
    QStringList log;
    std::unique_ptr<Timer> fast, slow;
    fast = timers.create("fast", [&] {
        log << QStringLiteral("fast@%1").arg(timers.elapsed());
        EXPECT_EQ(clock.current, start.addMSecs(timers.elapsed()));
    });
    slow = timers.create("slow", [&] {
        log << QStringLiteral("slow@%1").arg(timers.elapsed());
        fast->start(1000); // a new period from now
    });
    EXPECT_FALSE(fast->isActive());
    fast->start(400);
    slow->start(1000);
    timers.advance(2500);
    // Trace: fast fires at 400 and 800. slow at 1000 restarts fast with a 1000 period, so fast's
    // next tick is 2000, not 1200. Both are due at 2000 and fast fires first. slow's next tick,
    // 3000, lies past 2500.
    EXPECT_EQ(log, QStringList({"fast@400", "fast@800", "slow@1000", "fast@2000", "slow@2000"}));
    EXPECT_EQ(fast->interval(), 1000);
    EXPECT_EQ(clock.current, start.addMSecs(2500));
    EXPECT_EQ(timers.find("slow"), slow.get());

    fast->stop();
    log.clear();
    timers.advance(1000);
    // With fast stopped, the next 1000 ms brings only slow's tick at 3000.
    EXPECT_EQ(log, QStringList({"slow@3000"}));
}

TEST(FakeTimers, AHandlerMayDestroyItsOwnTimer) {
    FakeTimers timers;
    int ticks = 0;
    std::unique_ptr<Timer> once;
    once = timers.create("once", [&] {
        ++ticks;
        // Destroying the timer inside its own handler must be allowed. It removes the timer from
        // find, and advance must not fire it again.
        once.reset();
    });
    once->start(10);
    timers.advance(100);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timers.find("once"), nullptr);
}

TEST(QtTimers, TickInTheEventLoop) {
    QtTimers timers;
    int ticks = 0;
    std::unique_ptr<Timer> timer = timers.create("t", [&] { ++ticks; });
    timer->start(5);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 5);
    QElapsedTimer guard;
    guard.start();
    // The ten-second guard stops a timer that never ticks from hanging the test; each
    // processEvents call waits at most 100 ms.
    while (ticks < 2 && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_EQ(ticks, 2);
    timer->stop();
    EXPECT_FALSE(timer->isActive());
}

} // namespace
} // namespace px
