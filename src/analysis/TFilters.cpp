/*
 * Sets up a bare dialog named "Filters" with its window title.
 */
#include "TFilters.h"

namespace px {

TFilters::TFilters(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Filters"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
