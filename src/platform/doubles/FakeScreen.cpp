/*
 * Answers the screen queries straight from the three settable public fields.
 */
#include "FakeScreen.h"

namespace px {

int FakeScreen::logicalDotsPerInch() {
    return dpi;
}

int FakeScreen::height() {
    return pixelHeight;
}

int FakeScreen::width() {
    return pixelWidth;
}

} // namespace px
