/*
 * Serves the stored time; advance adds seconds, and negative ones move it back.
 */
#include "FakeClock.h"

namespace px {

QDateTime FakeClock::now() {
    return current;
}

void FakeClock::advance(qint64 seconds) {
    current = current.addSecs(seconds);
}

} // namespace px
