#pragma once

#include "Clock.h"

namespace px {

// The system clock, in local time. The only caller of QDateTime::currentDateTime.
class QtClock final : public Clock {
public:
    QDateTime now() override;
};

} // namespace px
