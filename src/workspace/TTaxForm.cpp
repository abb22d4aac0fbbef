/*
 * Sets the tax dialog's object name and window title only.
 */
#include "TTaxForm.h"

namespace px {

TTaxForm::TTaxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TaxForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
