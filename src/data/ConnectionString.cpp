/*
 * Builds and reads the connection string that names the database file, and picks the folder that
 * holds that file. databaseFolder keeps the executable's folder when the file is already there, or
 * when installedDataFolder gives nothing and that folder can be written; otherwise it uses
 * "pellucor" under the user's data home. parseConnectionString takes the first occurrence of each
 * known key that starts the text or follows a ';', orders these hits by position, and gives each
 * value everything up to the ';' just before the next hit. A key that never occurs leaves its
 * setting empty.
 */
#include "ConnectionString.h"

#include "platform/InstallLayout.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace px {

// absolutePath gives the folder without its trailing separator (except at a root such as "/"), so
// one is added only when it is missing, and the result is in the platform's separators for showing
// and joining.
QString programFolder(const QString& executablePath) {
    QString folder = QFileInfo(executablePath).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return QDir::toNativeSeparators(folder);
}

QString databaseFolder(const QString& executablePath, const QString& userDataHome) {
    const QString beside = programFolder(executablePath);
    // The existence and writability checks use the '/' form; the native form is only what is
    // returned.
    const QString besideFolder = QDir::fromNativeSeparators(beside);
    if (QFileInfo::exists(besideFolder + QLatin1String(kDatabaseFileName)))
        return beside;
    // An empty installedDataFolder result together with a folder that can be written keeps the
    // database beside the program, even when no file exists there yet.
    if (installedDataFolder(executablePath).isEmpty() && QFileInfo(besideFolder).isWritable())
        return beside;
    // cleanPath removes any trailing separator from the data home, so appending "/pellucor/" gives
    // exactly one separator between the two parts.
    return QDir::toNativeSeparators(QDir::cleanPath(userDataHome) + QStringLiteral("/pellucor/"));
}

QString buildConnectionString(const QString& folder, const QString& password) {
    return QStringLiteral("Provider=%1;User ID=Admin;Data Source=")
               .arg(QLatin1String(kJetProvider)) +
           folder + QLatin1String(kDatabaseFileName) +
           QStringLiteral(";Mode=Share Deny None;Jet OLEDB:Database Password=\"") + password +
           QStringLiteral("\";");
}

ConnectionSettings parseConnectionString(const QString& text) {
    static const std::array<QString, 5> keys = {
        QStringLiteral("Provider="), QStringLiteral("User ID="), QStringLiteral("Data Source="),
        QStringLiteral("Mode="), QStringLiteral("Jet OLEDB:Database Password=")};

    struct Hit {
        size_t key;
        qsizetype at;
    };
    std::vector<Hit> hits;
    for (size_t k = 0; k < keys.size(); ++k) {
        // A key counts at the start of the text or right after a ';'.
        for (qsizetype from = 0;;) {
            const qsizetype at = text.indexOf(keys[k], from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            // A key found inside another key's value, not at the start and not after ';', is
            // passed over, and the search goes on one character later.
            if (at == 0 || text.at(at - 1) == QLatin1Char(';')) {
                hits.push_back({k, at});
                break;
            }
            from = at + 1;
        }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.at < b.at; });

    ConnectionSettings settings;
    for (size_t i = 0; i < hits.size(); ++i) {
        const qsizetype start = hits[i].at + keys[hits[i].key].size();
        // The value stops one character before the next key, which leaves out the ';' between
        // them. For example, in "Provider=P;User ID=Admin;" Provider's value runs from 9 to 10 and
        // gives "P".
        qsizetype end = i + 1 < hits.size() ? hits[i + 1].at - 1 : text.size();
        QString value = text.mid(start, end - start);
        // Only the last value can still carry the closing ';'; "Admin;" becomes "Admin".
        if (i + 1 == hits.size() && value.endsWith(QLatin1Char(';')))
            value.chop(1);
        // Quotes are removed only when they stand at both ends, so "\"x\"" gives x, while a lone
        // leading quote stays.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
            value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        switch (hits[i].key) {
        case 0:
            settings.provider = value;
            break;
        case 1:
            settings.userId = value;
            break;
        case 2:
            settings.dataSource = value;
            break;
        case 3:
            settings.mode = value;
            break;
        case 4:
            settings.password = value;
            break;
        }
    }
    return settings;
}

} // namespace px
