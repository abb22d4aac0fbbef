#include "CalendarWindow.h"

namespace px {

CalendarWindow::CalendarWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CalendarForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
