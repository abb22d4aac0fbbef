/*
 * Builds a plain dialog whose only settings are an object name and the product-title caption.
 */
#include "TFollowUpForm.h"

namespace px {

TFollowUpForm::TFollowUpForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FollowUpForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
