#include "FixedDialog.h"

#include <QWidget>

namespace px {

void makeFixedDialog(QWidget* window, SystemMenu menu) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    if (menu == SystemMenu::With)
        flags |= Qt::WindowSystemMenuHint;
    window->setWindowFlags(flags);
}

} // namespace px
