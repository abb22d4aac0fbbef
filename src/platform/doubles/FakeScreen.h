#pragma once

#include "platform/Screen.h"

namespace px {

// A screen of settable resolution and height.
class FakeScreen final : public Screen {
public:
    int logicalDotsPerInch() override;
    int height() override;
    int width() override;

    int dpi = 96;
    int pixelHeight = 1024;
    int pixelWidth = 1280;
};

} // namespace px
