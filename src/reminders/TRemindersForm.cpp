/*
 * Makes a bare dialog carrying only its object name and window title.
 */
#include "TRemindersForm.h"

namespace px {

TRemindersForm::TRemindersForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RemindersForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
