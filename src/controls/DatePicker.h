#pragma once

#include <QDate>
#include <optional>

namespace px {

// The one modal date picker every date field the user cannot type into goes through.
// Empty when the user cancelled or closed it.
class DatePicker {
public:
    virtual ~DatePicker() = default;
    virtual std::optional<QDate> pickDate() = 0;
};

} // namespace px
