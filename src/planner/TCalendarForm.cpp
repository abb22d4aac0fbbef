/*
 * Builds a bare dialog, setting only its object name and the product title as caption.
 */
#include "TCalendarForm.h"

namespace px {

TCalendarForm::TCalendarForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CalendarForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
