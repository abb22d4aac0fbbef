/*
 * Creates the database-usage dialog, setting only its object name and title.
 */
#include "TDBHelpForm.h"

namespace px {

TDBHelpForm::TDBHelpForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DBHelpForm"));
    setWindowTitle(QStringLiteral("Database Usage"));
}

} // namespace px
