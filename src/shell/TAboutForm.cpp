/*
 * Creates the about dialog, setting only its object name and window title.
 */
#include "TAboutForm.h"

namespace px {

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Pellucor PRO 2005"));
}

} // namespace px
