#pragma once

#include "LocaleRegional.h"

namespace px {

// The user's regional formats, from the system locale.
class QtRegional final : public LocaleRegional {
public:
    QtRegional();
};

} // namespace px
