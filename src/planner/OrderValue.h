#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace px {

// The largest expected order value: the field is a 32-bit whole number in the stored
// file, as every integer column there is.
inline constexpr qint64 kMaxOrderValue = 2147483647;

// Reads an expected order value as the user typed it: a whole number of 0 or more, with
// blanks around it, and digit groups parted by the user's group separator ("5,000", or
// "5.000" where the dot groups digits). A blank text is no value. Everything else is
// refused with a DataError saying what is wrong, rather than read as some other number:
// "5k", decimals, negative values and values beyond kMaxOrderValue.
std::optional<qint64> readOrderValue(const QString& typed, QChar groupSeparator,
                                     QChar decimalSeparator);

} // namespace px
