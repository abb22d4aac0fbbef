#pragma once

#include <QString>
#include <QUrl>

namespace px::ContactLinks {

// "mailto:" and the address as typed. The address only ever becomes the link's path:
// characters such as '?' or '#' are escaped, so a typed text cannot add a subject,
// recipients or attachments to the message.
QUrl mailUrl(const QString& address);

// The web address of a typed text ("www.example.com" becomes an http address). Empty
// when the text is not a web address: a local file or another scheme is never opened
// from a contact's box.
QUrl webUrl(const QString& address);

// Hand the link to the desktop; whether that worked is of no interest to the page.
void sendEmail(const QString& address);
void goToUrl(const QString& address);

} // namespace px::ContactLinks
