#pragma once

#include "platform/QtSettings.h"
#include "platform/Settings.h"

#include <map>

namespace px {

// Settings held in memory.
class FakeSettings final : public Settings {
public:
    QString databasePassword() override;
    QString makerHomePage() override;
    QString makerEmail() override;
    QString legacyCodePage() override;
    QString databaseServer() override;
    QString serverPassword(const QString& server) override;
    bool keepServerPassword(const QString& server, const QString& password) override;

    QString password = QString::fromUtf8(kDefaultDatabasePassword);
    QString makerHome = QString::fromUtf8(kDefaultMakerHomePage);
    QString makerMail = QString::fromUtf8(kDefaultMakerEmail);
    QString codePage = QString::fromUtf8(kDefaultLegacyCodePage);
    QString server;
    // The keyring: server connection string -> password. With hasKeyring false nothing
    // can be kept.
    std::map<QString, QString> keyring;
    bool hasKeyring = true;
};

} // namespace px
