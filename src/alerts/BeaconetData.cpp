#include "BeaconetData.h"

#include "data/BeaconetTables.h"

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
    fresh->setConnectionString(connectionString_);
    fresh->open();
    return fresh;
}

void BeaconetData::open(const QString& connectionString) {
    connectionString_ = connectionString;
    path_ = QDir::fromNativeSeparators(parseConnectionString(connectionString).dataSource);
    identity_ = fileIdentity(path_);
    connection = connect();
    // The version is taken before the rows, so a change made while they are read is
    // read again at the next refresh rather than missed.
    version_ = connection->dataVersion();
    PeopleCompanyDet = openReminderContacts(*connection);
    MAlerts = openAlertEvents(*connection);
}

BeaconetData::Freshness BeaconetData::refresh() {
    const FileIdentity identity = fileIdentity(path_);
    if (identity != identity_ || !connection) {
        // Replaced or gone: a connection to the old file would go on reading what was
        // there before. Opening the name again says what is wrong when it is missing.
        std::unique_ptr<Connection> fresh = connect();
        const qint64 version = fresh->dataVersion();
        std::unique_ptr<DataSet> people = openReminderContacts(*fresh);
        std::unique_ptr<DataSet> events = openAlertEvents(*fresh);
        // The old data sets go before the connection they read from.
        PeopleCompanyDet = std::move(people);
        MAlerts = std::move(events);
        connection = std::move(fresh);
        identity_ = identity;
        version_ = version;
        return Freshness::Reread;
    }
    const qint64 version = connection->dataVersion();
    if (version == version_)
        return Freshness::Unchanged;
    std::unique_ptr<DataSet> people = openReminderContacts(*connection);
    std::unique_ptr<DataSet> events = openAlertEvents(*connection);
    PeopleCompanyDet = std::move(people);
    MAlerts = std::move(events);
    version_ = version;
    return Freshness::Reread;
}

} // namespace px
