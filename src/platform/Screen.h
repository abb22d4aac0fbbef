/*
 * Interface for the primary screen's logical dpi and pixel size.
 */
#pragma once

namespace px {

class Screen {
public:
    virtual ~Screen() = default;
    virtual int logicalDotsPerInch() = 0;
    virtual int height() = 0;
    virtual int width() = 0;
};

} // namespace px
