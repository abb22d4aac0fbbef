#pragma once

#include "Screen.h"

namespace px {

// The primary screen. Without one (no GUI application yet) it answers 96 dpi and a
// height and width of 0.
class QtScreen final : public Screen {
public:
    int logicalDotsPerInch() override;
    int height() override;
    int width() override;
};

} // namespace px
