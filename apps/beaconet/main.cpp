#include "alerts/BeaconetData.h"
#include "data/ConnectionString.h"
#include "data/DataError.h"
#include "platform/Platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program's title names the program; as a display name it would be appended to
    // the caption of every window.
    QApplication::setApplicationName(QStringLiteral("Beaconet"));
    QGuiApplication::setDesktopFileName(QStringLiteral("beaconet"));
    // Beaconet has no window of its own and keeps running until it is ended from outside.
    QApplication::setQuitOnLastWindowClosed(false);
    px::installPlatform(px::makeQtPlatform());

    px::BeaconetData data;
    try {
        data.open(
            px::buildConnectionString(px::programFolder(QCoreApplication::applicationFilePath()),
                                      px::settings().databasePassword()));
    } catch (const px::DataError& e) {
        px::messageBoxes().show(px::MessageKind::Error, e.message());
        return 1;
    }
    return QApplication::exec();
}
