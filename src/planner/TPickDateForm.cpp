/*
 * Constructs an empty dialog, giving it just an object name and the product title.
 */
#include "TPickDateForm.h"

namespace px {

TPickDateForm::TPickDateForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PickDateForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
