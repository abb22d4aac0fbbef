#pragma once

#include "data/Connection.h"
#include "data/DataSet.h"
#include "data/FileIdentity.h"

#include <memory>

namespace px {

// Beaconet's own read-only connection to the Pellucor.px beside it and its two tables:
// the contacts of every company that have a reminder set, for the reminders, and the
// calendar events that have an alert moment, for the meeting alerts.
class BeaconetData {
public:
    BeaconetData();
    ~BeaconetData();

    // Connects read-only with the same rule as Pellucor and reads both tables; throws
    // DataError.
    void open(const QString& connectionString);
    // The same on a database server (a libpq connection string), with the password
    // Pellucor kept; Beaconet never asks for one.
    void openServer(const QString& server);

    enum class Freshness { Unchanged, Reread };
    // Reads both tables again when another program has changed the file since the last
    // read, and opens the file again when it was replaced by another one. Asking costs
    // next to nothing when nothing changed; on a server it reads the changes announced
    // and sends no query. Throws DataError and then keeps the rows last read, so the
    // checks go on with them; a server that went away is connected to again at a later
    // refresh.
    Freshness refresh();

    // Replaced whole by a refresh that reads again.
    std::unique_ptr<Connection> connection;
    std::unique_ptr<DataSet> PeopleCompanyDet;
    std::unique_ptr<DataSet> MAlerts;

private:
    QString connectionString_;
    QString server_;
    bool reconnect_ = false;
    QString path_;
    FileIdentity identity_;
    qint64 version_ = -1;

    std::unique_ptr<Connection> connect() const;
    Freshness readAgain(std::unique_ptr<Connection> fresh);
};

} // namespace px
