/*
 * Constructs an otherwise empty dialog, setting only its object name and title.
 */
#include "TAccountReportForm.h"

namespace px {

TAccountReportForm::TAccountReportForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AccountReportForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
