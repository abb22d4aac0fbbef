#include "DatabaseHelpWindow.h"

namespace px {

DatabaseHelpWindow::DatabaseHelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DBHelpForm"));
    setWindowTitle(QStringLiteral("Database Usage"));
}

} // namespace px
