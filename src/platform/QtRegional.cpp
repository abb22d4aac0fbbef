/*
 * Binds the locale-based regional formats to the system locale.
 */
#include "QtRegional.h"

namespace px {

QtRegional::QtRegional() : LocaleRegional(QLocale::system()) {}

} // namespace px
