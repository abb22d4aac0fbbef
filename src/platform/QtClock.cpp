/*
 * Answers now() with the system's current local date and time.
 */
#include "QtClock.h"

namespace px {

QDateTime QtClock::now() {
    return QDateTime::currentDateTime();
}

} // namespace px
