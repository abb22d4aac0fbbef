/*
 * Creates the help dialog, setting only its object name and window title.
 */
#include "THelpForm.h"

namespace px {

THelpForm::THelpForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Pellucor PRO 2005 Help"));
}

} // namespace px
