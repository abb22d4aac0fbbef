#include "FollowUpWindow.h"

namespace px {

FollowUpWindow::FollowUpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FollowUpForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005"));
}

} // namespace px
