#include "alerts/BeaconetData.h"
#include "data/ConnectionString.h"
#include "data/DataError.h"
#include "platform/Platform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromLatin1(px::kProductTitle));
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
