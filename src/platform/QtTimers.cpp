/*
 * Makes Qt event-loop timers behind the Timer interface. Each QtTimer owns a repeating QTimer that
 * carries the given name for tests and uses precise timing. Its timeout calls the stored callback
 * until the QTimer is stopped or destroyed.
 */
#include "QtTimers.h"

#include <QTimer>

namespace px {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer(const QString& name, std::function<void()> onTimeout) {
        timer_.setObjectName(name);
        timer_.setTimerType(Qt::PreciseTimer);
        // The connection has no separate context object, so it lives exactly as long as timer_,
        // and destroying the wrapper ends the callbacks.
        QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
    }
    // QTimer::start restarts a running timer, giving a full interval from now.
    void start(int intervalMs) override { timer_.start(intervalMs); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<Timer> QtTimers::create(const QString& name, std::function<void()> onTimeout) {
    return std::make_unique<QtTimer>(name, std::move(onTimeout));
}

} // namespace px
