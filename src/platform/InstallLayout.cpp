/*
 * Works out where a program's files are from the executable's own path and from the environment.
 * The data folder is derived from a "bin" parent and is used only when it exists on disk. The help
 * folder is looked up beside the program first, then in that data folder. The per-user homes both
 * go through one helper that checks the XDG variable first and falls back to a folder under home.
 */
#include "InstallLayout.h"

#include <QDir>
#include <QFileInfo>

namespace px {

namespace {

// An XDG variable counts only when it holds an absolute path; else its default under
// the home folder.
QString baseDirectory(const char* variable, const QString& underHome) {
    const QString set = qEnvironmentVariable(variable);
    // A relative value such as XDG_DATA_HOME=data is ignored, and the home default is used
    // instead.
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return QDir::cleanPath(set);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + underHome);
}

} // namespace

QString installedDataFolder(const QString& executablePath) {
    const QDir bin = QFileInfo(executablePath).absoluteDir();
    // Only a parent folder named exactly "bin" counts, so /opt/x/bin2/app gives an empty result.
    if (bin.dirName() != QLatin1String("bin"))
        return {};
    const QString data = QDir::cleanPath(bin.absoluteFilePath(QStringLiteral("../share/pellucor")));
    if (!QFileInfo(data).isDir())
        return {};
    // The trailing separator lets callers append a name directly, as helpFolder does with "help".
    return data + QLatin1Char('/');
}

QString helpFolder(const QString& executablePath) {
    const QString beside = QFileInfo(executablePath).absoluteDir().filePath(QStringLiteral("help"));
    if (QFileInfo(beside).isDir())
        return beside;
    const QString installed = installedDataFolder(executablePath);
    if (!installed.isEmpty() && QFileInfo(installed + QStringLiteral("help")).isDir())
        return installed + QStringLiteral("help");
    return beside;
}

QString userDataHome() {
    return baseDirectory("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString userConfigHome() {
    return baseDirectory("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

} // namespace px
