/*
 * Replaces every window flag of the widget with those of a fixed-size dialog title bar.
 */
#include "FixedDialog.h"

#include <QWidget>

namespace px {

void makeFixedDialog(QWidget* window) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
}

} // namespace px
