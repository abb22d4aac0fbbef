#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace px::MailLinks {

// "mailto:" and one address as it was typed or stored. The address only ever becomes the
// link's recipient: '?', '#', '%', blanks and the like are escaped, so the text cannot
// add a subject, a body or further recipients to the message.
QUrl toAddress(const QString& address);

// "mailto:" + the own address + "?bcc=" + every entry followed by ";", in order, an empty
// entry giving the ";" alone. Each entry is escaped on its own, so no entry can end the
// list, add a header or a recipient of its own.
QUrl withBlindCopies(const QString& ownAddress, const QStringList& blindCopies);

// "mailto:" + the address, escaped as by toAddress, + "?subject=" + the subject. An empty
// address gives a new message with the subject and no recipient.
QUrl withSubject(const QString& address, const QString& subject);

} // namespace px::MailLinks
