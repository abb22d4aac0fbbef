/*
 * Resolves settings in a fixed order. A non-empty environment variable comes first. Next comes the
 * desktop keyring, when built with QtKeychain, or a per-user INI file. A built-in default comes
 * last. Keyring reads and writes go through one helper that runs the asynchronous QtKeychain job
 * synchronously, in a local event loop bounded by a timer, so every getter returns a plain value
 * to its caller.
 */
#include "QtSettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <QtGlobal>
#include <functional>
#include <optional>

#ifdef PX_HAVE_QTKEYCHAIN
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>
#endif

namespace px {

namespace {

#ifdef PX_HAVE_QTKEYCHAIN
// Runs a keyring job and waits for it, at most two seconds, in a local event loop; false
// when it failed or gave no answer. Nothing it carries is ever logged.
bool runKeyringJob(QKeychain::Job* job, const std::function<void(QKeychain::Job*)>& done) {
    // The job was never started, so it is deleted here. Ownership of the job passes to this
    // function on every path.
    if (QCoreApplication::instance() == nullptr ||
        qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        delete job;
        return false;
    }
    // The job deletes itself once finished, even if that is after the timeout; the
    // connections below are tied to the loop and end with it.
    job->setAutoDelete(true);
    // The secret is never stored outside the keyring, even when the keyring refuses it.
    job->setInsecureFallback(false);
    bool finishedWell = false;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* finished) {
        // The done callback runs only on success, so a reader sees textData only from a job that
        // finished without error.
        finishedWell = finished->error() == QKeychain::NoError;
        if (finishedWell && done)
            done(finished);
        loop.quit();
    });
    // The guard is started before the job, so a job that never signals still ends the loop after
    // 2000 ms.
    guard.start(2000);
    job->start();
    // Blocks the caller but keeps processing events, which is how the job's replies arrive.
    loop.exec();
    return finishedWell;
}

// The keyring entry `key`; any error, an empty entry or no answer gives nothing.
std::optional<QString> keyringPassword(const QString& key) {
    auto* job = new QKeychain::ReadPasswordJob(QString::fromUtf8(kKeychainService));
    job->setKey(key);
    std::optional<QString> password;
    // On an error or a timeout the callback never runs, and password stays empty.
    runKeyringJob(job, [&](QKeychain::Job* finished) {
        const QString text = static_cast<QKeychain::ReadPasswordJob*>(finished)->textData();
        // An empty entry counts as none, so the caller falls through to its next source.
        if (!text.isEmpty())
            password = text;
    });
    return password;
}

bool keepInKeyring(const QString& key, const QString& password) {
    auto* job = new QKeychain::WritePasswordJob(QString::fromUtf8(kKeychainService));
    job->setKey(key);
    job->setTextData(password);
    // True only when the write finished without error within the two seconds.
    return runKeyringJob(job, {});
}

QString serverKey(const QString& server) {
    // For example, the server "host=db1" is kept under "server-password:host=db1".
    return QString::fromUtf8(kKeychainServerPasswordPrefix) + server;
}
#endif

} // namespace

QString QtSettings::databasePassword() {
    // An empty variable is treated as unset.
    const QString fromEnvironment = qEnvironmentVariable(kDatabasePasswordVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef PX_HAVE_QTKEYCHAIN
    if (std::optional<QString> fromKeyring =
            keyringPassword(QString::fromUtf8(kKeychainPasswordKey)))
        return *fromKeyring;
#endif
    // Reached when the variable is empty and the keyring is missing, unreachable or empty.
    return QString::fromUtf8(kDefaultDatabasePassword);
}

QString QtSettings::makerHomePage() {
    const QString fromEnvironment = qEnvironmentVariable(kMakerHomePageVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QString::fromUtf8(kDefaultMakerHomePage);
}

QString QtSettings::makerEmail() {
    const QString fromEnvironment = qEnvironmentVariable(kMakerEmailVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QString::fromUtf8(kDefaultMakerEmail);
}

QString QtSettings::legacyCodePage() {
    const QString fromEnvironment = qEnvironmentVariable(kLegacyCodePageVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QString::fromUtf8(kDefaultLegacyCodePage);
}

QString QtSettings::databaseServer() {
    const QString fromEnvironment = qEnvironmentVariable(kDatabaseServerVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // The file is only read; if it is missing, the lookup below yields an empty value.
    const QSettings file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/pellucor/pellucor.conf"),
                         QSettings::IniFormat);
    // trimmed() turns " host=db1 " into "host=db1", and a whitespace-only value into empty, which
    // means the database file.
    return file.value(QString::fromUtf8(kDatabaseServerKey)).toString().trimmed();
}

QString QtSettings::serverPassword([[maybe_unused]] const QString& server) {
#ifdef PX_HAVE_QTKEYCHAIN
    // Unlike the database password, there is no environment variable or default here.
    if (std::optional<QString> kept = keyringPassword(serverKey(server)))
        return *kept;
#endif
    return {};
}

bool QtSettings::keepServerPassword([[maybe_unused]] const QString& server,
                                    [[maybe_unused]] const QString& password) {
#ifdef PX_HAVE_QTKEYCHAIN
    return keepInKeyring(serverKey(server), password);
#else
    return false;
#endif
}

} // namespace px
