#include "PasswordVerifier.h"

#include "DataError.h"

#include <sodium.h>

namespace px {

namespace {

// Argon2id with 7 MiB and five passes, one of the commonly advised settings of equal
// strength: a start-up does not wait on it, and its memory stays small next to the
// data. The settings travel inside the verifier, so files made with others still open.
constexpr unsigned long long kOpsLimit = 5;
constexpr size_t kMemLimit = 7u * 1024u * 1024u;

void initSodium() {
    if (sodium_init() < 0)
        throw DataError(QStringLiteral("The cryptography library could not be initialised."));
}

} // namespace

QByteArray makePasswordVerifier(const QString& password) {
    initSodium();
    QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str_alg(out, utf8.constData(), size_t(utf8.size()), kOpsLimit,
                                         kMemLimit, crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    if (rc != 0)
        throw DataError(QStringLiteral("Not enough memory to protect the database password."));
    return QByteArray(out);
}

bool checkPasswordVerifier(const QByteArray& verifier, const QString& password) {
    initSodium();
    if (verifier.size() >= crypto_pwhash_STRBYTES)
        return false;
    char stored[crypto_pwhash_STRBYTES] = {};
    memcpy(stored, verifier.constData(), size_t(verifier.size()));
    QByteArray utf8 = password.toUtf8();
    const bool ok = crypto_pwhash_str_verify(stored, utf8.constData(), size_t(utf8.size())) == 0;
    sodium_memzero(utf8.data(), size_t(utf8.size()));
    return ok;
}

} // namespace px
