/*
 * Sets only the dialog's object name and window title.
 */
#include "TDataEntryForm.h"

namespace px {

TDataEntryForm::TDataEntryForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DataEntryForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
