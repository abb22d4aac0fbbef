#include "AboutWindow.h"

namespace px {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Pellucor PRO 2005"));
}

} // namespace px
