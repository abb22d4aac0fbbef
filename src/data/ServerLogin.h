#pragma once

#include <QString>

namespace px {

class Connection;

// Whether a program may ask its user for the server's password. Beaconet never asks: it
// reads what Pellucor kept.
enum class PasswordBox { Ask, Never };

// Opens `connection` on the database server `server` (a libpq connection string or URI,
// never holding a password). libpq's own sources come first (~/.pgpass, a client
// certificate, PGPASSWORD); when the server still asks for a password, the one kept in
// the keyring; failing that, with PasswordBox::Ask, one password box, whose answer is
// kept in the keyring once the server has taken it.
// Returns false when the user cancelled the box. Throws DataError with the server's text
// when the server cannot be reached or refuses the login, and when `server` holds a
// password.
bool openOnServer(Connection& connection, const QString& server, PasswordBox box);

} // namespace px
