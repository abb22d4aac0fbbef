#include "QtSettings.h"

#include <QtGlobal>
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
// Reads the password from the keyring. Any error, an empty entry or no answer within two
// seconds gives nothing. The value is never logged.
std::optional<QString> keyringPassword() {
    if (QCoreApplication::instance() == nullptr ||
        qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return std::nullopt;

    // The job deletes itself once finished, even if that is after the timeout; the
    // connections below are tied to the loop and end with it.
    auto* job = new QKeychain::ReadPasswordJob(QString::fromUtf8(kKeychainService));
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(QString::fromUtf8(kKeychainPasswordKey));

    std::optional<QString> password;
    QEventLoop loop;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* finished) {
        auto* read = static_cast<QKeychain::ReadPasswordJob*>(finished);
        if (read->error() == QKeychain::NoError && !read->textData().isEmpty())
            password = read->textData();
        loop.quit();
    });
    guard.start(2000);
    job->start();
    loop.exec();
    return password;
}
#endif

} // namespace

QString QtSettings::databasePassword() {
    const QString fromEnvironment = qEnvironmentVariable(kDatabasePasswordVariable);
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef PX_HAVE_QTKEYCHAIN
    if (std::optional<QString> fromKeyring = keyringPassword())
        return *fromKeyring;
#endif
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

} // namespace px
