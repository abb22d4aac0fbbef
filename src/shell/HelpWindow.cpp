#include "HelpWindow.h"

namespace px {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005 Help"));
}

} // namespace px
