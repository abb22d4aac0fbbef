#pragma once

#include <QIcon>

namespace px {

// A closed envelope, 16 by 16 pixels: the picture of a button that writes e-mail.
QIcon envelopeIcon();

} // namespace px
