#pragma once

#include "platform/LocaleRegional.h"

#include <optional>

namespace px {

// The formats of English (United States), whatever the machine's locale, with a
// decimal separator, a group separator and a short date format (for showing dates only)
// that can be overridden.
class FakeRegional final : public LocaleRegional {
public:
    FakeRegional();
    QChar decimalSeparator() override;
    QChar groupSeparator() override;
    QString formatShortDate(const QDate& date) override;

    std::optional<QChar> decimalSeparatorOverride;
    std::optional<QChar> groupSeparatorOverride;
    // A Qt date format such as "d MMM yyyy"; parsing keeps the United States format.
    std::optional<QString> shortDateFormatOverride;
};

} // namespace px
