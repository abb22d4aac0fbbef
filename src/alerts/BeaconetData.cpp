#include "BeaconetData.h"

#include "data/BeaconetTables.h"
#include "data/DataError.h"
#include "data/ServerLogin.h"

#include <QDir>

namespace px {

namespace {

// A read that meets another program's lock gives up quickly and is tried again at the
// next tick, instead of stalling the windows.
constexpr int kBusyTimeoutMs = 200;

} // namespace

BeaconetData::BeaconetData() = default;
BeaconetData::~BeaconetData() = default;

std::unique_ptr<Connection> BeaconetData::connect() const {
    auto fresh = std::make_unique<Connection>();
    // Beaconet only reads: a file it may not write still serves it, and it never
    // changes the file.
    fresh->setReadOnly(true);
    fresh->setBusyTimeout(kBusyTimeoutMs);
    if (!server_.isEmpty()) {
        openOnServer(*fresh, server_, PasswordBox::Never);
        return fresh;
    }
    fresh->setConnectionString(connectionString_);
    fresh->open();
    return fresh;
}

void BeaconetData::open(const QString& connectionString) {
    connectionString_ = connectionString;
    path_ = QDir::fromNativeSeparators(parseConnectionString(connectionString).dataSource);
    identity_ = fileIdentity(path_);
    readAgain(connect());
}

void BeaconetData::openServer(const QString& server) {
    server_ = server;
    readAgain(connect());
}

BeaconetData::Freshness BeaconetData::readAgain(std::unique_ptr<Connection> fresh) {
    // The version is taken before the rows, so a change made while they are read is
    // read again at the next refresh rather than missed.
    const qint64 version = fresh->dataVersion();
    std::unique_ptr<DataSet> people = openReminderContacts(*fresh);
    std::unique_ptr<DataSet> events = openAlertEvents(*fresh);
    // The old data sets go before the connection they read from.
    PeopleCompanyDet = std::move(people);
    MAlerts = std::move(events);
    connection = std::move(fresh);
    version_ = version;
    return Freshness::Reread;
}

BeaconetData::Freshness BeaconetData::refresh() {
    if (server_.isEmpty()) {
        const FileIdentity identity = fileIdentity(path_);
        if (identity != identity_ || !connection) {
            // Replaced or gone: a connection to the old file would go on reading what
            // was there before. Opening the name again says what is wrong when it is
            // missing.
            const Freshness freshness = readAgain(connect());
            identity_ = identity;
            return freshness;
        }
    } else if (reconnect_ || !connection) {
        // A server that went away takes a new connection; until it answers, the rows
        // last read stay.
        const Freshness freshness = readAgain(connect());
        reconnect_ = false;
        return freshness;
    }
    try {
        const qint64 version = connection->dataVersion();
        if (version == version_)
            return Freshness::Unchanged;
        std::unique_ptr<DataSet> people = openReminderContacts(*connection);
        std::unique_ptr<DataSet> events = openAlertEvents(*connection);
        PeopleCompanyDet = std::move(people);
        MAlerts = std::move(events);
        version_ = version;
        return Freshness::Reread;
    } catch (const DataError&) {
        // A server's connection that failed is not tried again.
        reconnect_ = !server_.isEmpty();
        throw;
    }
}

} // namespace px
