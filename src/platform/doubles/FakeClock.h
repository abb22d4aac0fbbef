#pragma once

#include "platform/Clock.h"

namespace px {

// A clock that moves only when told to.
class FakeClock final : public Clock {
public:
    QDateTime now() override;
    void advance(qint64 seconds);

    // 2026-03-14 09:00:00, local time.
    QDateTime current{QDate(2026, 3, 14), QTime(9, 0)};
};

} // namespace px
