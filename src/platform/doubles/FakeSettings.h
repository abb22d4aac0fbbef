#pragma once

#include "platform/QtSettings.h"
#include "platform/Settings.h"

namespace px {

// Settings held in memory.
class FakeSettings final : public Settings {
public:
    QString databasePassword() override;
    QString makerHomePage() override;
    QString makerEmail() override;
    QString legacyCodePage() override;

    QString password = QString::fromUtf8(kDefaultDatabasePassword);
    QString makerHome = QString::fromUtf8(kDefaultMakerHomePage);
    QString makerMail = QString::fromUtf8(kDefaultMakerEmail);
    QString codePage = QString::fromUtf8(kDefaultLegacyCodePage);
};

} // namespace px
