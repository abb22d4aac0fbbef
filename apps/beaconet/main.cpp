#include "alerts/BeaconetProgram.h"
#include "platform/Platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program's title names the program; as a display name it would be appended to
    // the caption of every window.
    QApplication::setApplicationName(QStringLiteral("Beaconet"));
    QApplication::setApplicationVersion(QStringLiteral(PELLUCOR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("beaconet"));
    // Beaconet has no window of its own and keeps running until it is ended from outside.
    QApplication::setQuitOnLastWindowClosed(false);
    px::installPlatform(px::makeQtPlatform());

    px::BeaconetProgram program(QCoreApplication::applicationFilePath());
    if (const std::optional<int> exitCode = program.start())
        return *exitCode;
    return QApplication::exec();
}
