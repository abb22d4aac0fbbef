/*
 * Handles a first start with no database. offerNewDatabase asks the user, makes an owner-only
 * folder when one is needed, and creates the database. If beaconetPath is executable, it also has
 * writeBeaconetAutostart write a login desktop entry, whose Exec value execQuoted builds.
 */
#include "FirstStart.h"

#include "data/DatabaseFile.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace px {

// For example, the path a"b%c becomes a\"b%%c inside the loop. Then each backslash is doubled,
// giving a\\"b%%c, which is returned in double quotes.
QString execQuoted(const QString& path) {
    QString quoted;
    for (const QChar c : path) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Returns false and writes nothing on any failure.
bool writeBeaconetAutostart(const QString& beaconetPath, const QString& configHome) {
    // A line break would end the value and start a key of its own.
    if (beaconetPath.contains(QLatin1Char('\n')) || beaconetPath.contains(QLatin1Char('\r')))
        return false;
    const QString folder = QDir(configHome).filePath(QStringLiteral("autostart"));
    if (!QDir().mkpath(folder))
        return false;
    // QSaveFile writes to a temporary file and replaces the entry only on commit, so a failed run
    // leaves any earlier entry as it was.
    QSaveFile entry(QDir(folder).filePath(QStringLiteral("beaconet.desktop")));
    if (!entry.open(QIODevice::WriteOnly))
        return false;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Beaconet\n"
                                        "Comment=Pops up the day's reminders and the alerts of "
                                        "calendar events\n"
                                        "Exec=%1\n"
                                        "NoDisplay=true\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(execQuoted(beaconetPath));
    entry.write(text.toUtf8());
    // A write error makes commit fail, so that error shows in this result.
    return entry.commit();
}

bool offerNewDatabase(const QString& databasePath, const QString& password,
                      const QString& beaconetPath, const QString& configHome) {
    if (!messageBoxes().askYesNo(QStringLiteral("No database was found at %1. Create an empty "
                                                "one there?")
                                     .arg(QDir::toNativeSeparators(databasePath))))
        return false;
    // The folder made for it is the user's alone: the file holds people's data.
    const QString folder = QFileInfo(databasePath).absolutePath();
    // Permissions are set only on a folder made here; an existing folder keeps its own.
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    createDatabase(databasePath, password);
    // The reminders are a convenience: a login entry that cannot be written costs the
    // user nothing of the database just made.
    if (QFileInfo(beaconetPath).isExecutable())
        writeBeaconetAutostart(beaconetPath, configHome);
    // True means the user said Yes, whether or not the login entry was written.
    return true;
}

} // namespace px
