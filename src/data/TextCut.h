#pragma once

#include <QString>

namespace px {

// The longest start of `text` that fits in `size` UTF-16 code units (the unit of the
// declared field sizes) and ends on a character boundary: a surrogate pair, or a letter
// with its combining marks, is kept whole or left out whole, never cut in two.
QString cutText(const QString& text, int size);

} // namespace px
