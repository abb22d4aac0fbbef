#include "RemindersWindow.h"

namespace px {

RemindersWindow::RemindersWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RemindersForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
