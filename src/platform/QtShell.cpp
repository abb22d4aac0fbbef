#include "QtShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace px {

bool QtShell::openUrl(const QUrl& url) {
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

bool QtShell::openFile(const QString& path) {
    // As a file: URL the document goes to the program registered for its type; it is
    // never run, even when it is executable.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool QtShell::startProgram(const QString& program, const QStringList& arguments) {
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

} // namespace px
