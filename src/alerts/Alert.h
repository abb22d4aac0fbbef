#pragma once

#include <QString>
#include <optional>

namespace px {

// One row of the alerts window: a calendar event whose alert moment has come.
struct Alert {
    QString startTime; // empty when null or empty
    QString endTime;   // empty when null or empty
    QString subject;   // the event's Action; empty when null or empty
    // Minutes from the check's minute to the event's start; none when the event has no
    // ReminderBefore.
    std::optional<int> minutesLeft;
    friend bool operator==(const Alert&, const Alert&) = default;
};

} // namespace px
