/*
 * An abstract source of the current date and time, installed as a platform service.
 */
#pragma once

#include <QDateTime>

namespace px {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
};

} // namespace px
