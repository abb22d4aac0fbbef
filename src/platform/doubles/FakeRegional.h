#pragma once

#include "platform/LocaleRegional.h"

#include <optional>

namespace px {

// The formats of English (United States), whatever the machine's locale, with a
// decimal separator that can be overridden.
class FakeRegional final : public LocaleRegional {
public:
    FakeRegional();
    QChar decimalSeparator() override;

    std::optional<QChar> decimalSeparatorOverride;
};

} // namespace px
