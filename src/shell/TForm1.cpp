/*
 * Creates the frame window, with kProductTitle as its window title.
 */
#include "TForm1.h"

#include "platform/Platform.h"

namespace px {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kProductTitle));
}

} // namespace px
