/*
 * Builds mail and web links from the text typed in a contact's boxes and hands them to the desktop
 * shell. goToUrl opens nothing when webUrl returns an empty address.
 */
#include "ContactLinks.h"

#include "platform/MailLinks.h"
#include "platform/Platform.h"

namespace px::ContactLinks {

QUrl mailUrl(const QString& address) {
    return MailLinks::toAddress(address);
}

QUrl webUrl(const QString& address) {
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    const QString scheme = url.scheme().toLower();
    // The URL needs a host, and only http, https and ftp are accepted; anything else returns an
    // empty URL.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
         scheme != QLatin1String("ftp")))
        return {};
    return url;
}

void sendEmail(const QString& address) {
    (void)shell().openUrl(mailUrl(address));
}

void goToUrl(const QString& address) {
    const QUrl url = webUrl(address);
    if (!url.isEmpty())
        (void)shell().openUrl(url);
}

} // namespace px::ContactLinks
