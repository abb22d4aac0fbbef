/*
 * Builds an empty dialog with the object name Retail and a fixed title.
 */
#include "TRetail.h"

namespace px {

TRetail::TRetail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Retail"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
