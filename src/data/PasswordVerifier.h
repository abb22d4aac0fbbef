#pragma once

#include <QByteArray>
#include <QString>

namespace px {

// Argon2id verifier of the database password, the only form in which the password is
// kept in the file.
QByteArray makePasswordVerifier(const QString& password);
bool checkPasswordVerifier(const QByteArray& verifier, const QString& password);

} // namespace px
