#include "ServerLogin.h"

#include "Connection.h"
#include "DataError.h"
#include "platform/Platform.h"
#include "postgres/PgConnection.h"

namespace px {

namespace {

bool openWith(Connection& connection, const QString& password) {
    connection.setServerPassword(password);
    connection.open();
    return true;
}

} // namespace

bool openOnServer(Connection& connection, const QString& server, PasswordBox box) {
    // A password in the setting would sit in a file in the clear, and in every process
    // listing that shows the environment.
    if (connectionStringHasPassword(server))
        throw DataError(QStringLiteral("The database server setting holds a password. Remove "
                                       "it from the setting: the password is asked for once "
                                       "and kept in the desktop keyring."));
    connection.setServer(server);
    connection.setServerPassword(QString());
    try {
        connection.open();
        return true;
    } catch (const ServerPasswordNeeded&) {
    }
    const QString kept = settings().serverPassword(server);
    if (!kept.isEmpty()) {
        try {
            return openWith(connection, kept);
        } catch (const DataError&) {
            // A password changed on the server since it was kept: the user types the
            // new one, when there is a user to ask.
            if (box == PasswordBox::Never)
                throw;
        }
    } else if (box == PasswordBox::Never) {
        throw DataError(QStringLiteral("The database server asks for a password, and none is "
                                       "kept in the desktop keyring. Start Pellucor once to "
                                       "give it."));
    }
    const std::optional<QString> typed = messageBoxes().askPassword(
        QStringLiteral("The database server asks for the password of your login.\n%1").arg(server));
    if (!typed)
        return false;
    openWith(connection, *typed);
    settings().keepServerPassword(server, *typed);
    return true;
}

} // namespace px
