#include "MailLinks.h"

namespace px::MailLinks {

namespace {

// What could end an address or start something else in a mailto: link ('?', '#', '&',
// ';', ',', '%', blanks, non-ASCII) is percent-encoded; the mail program decodes the
// address back to the same text. The rest of an address's characters stay as they are.
QByteArray escaped(const QString& address) {
    return QUrl::toPercentEncoding(address, QByteArrayLiteral("@!$'()*+=:/"));
}

} // namespace

QUrl toAddress(const QString& address) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(QString::fromLatin1(escaped(address)), QUrl::StrictMode);
    return url;
}

QUrl withBlindCopies(const QString& ownAddress, const QStringList& blindCopies) {
    QByteArray list;
    for (const QString& entry : blindCopies)
        list += escaped(entry) + ';';
    QUrl url = toAddress(ownAddress);
    url.setQuery(QString::fromLatin1("bcc=" + list), QUrl::StrictMode);
    return url;
}

QUrl withSubject(const QString& address, const QString& subject) {
    QUrl url = toAddress(address);
    url.setQuery(QString::fromLatin1("subject=" + QUrl::toPercentEncoding(subject)),
                 QUrl::StrictMode);
    return url;
}

} // namespace px::MailLinks
