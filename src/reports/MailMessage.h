#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The pieces of a mail message the SMTP library does not make itself: header texts in 7-bit form,
// the date and the message identifier.
namespace capa::mail {

struct Mailbox {
    QString name;    // display name, may be empty
    QString address; // local@domain
};

// "Name <address>", "<address>" or "address". The address keeps its case; surrounding blanks go.
Mailbox parseMailbox(const QString &text);

// An address that can travel in the SMTP envelope as typed: local@domain without blanks, control
// characters, angle brackets or commas. Anything else could change the commands sent to the server.
bool isValidAddress(const QString &address);

// A server name or IP address, nothing that would change the URL it is put into.
bool isValidServerName(const QString &server);

// Header text as RFC 2047 encoded words when it is not plain printable ASCII, folded so that no
// line passes 76 characters; line breaks inside the text become blanks. `used` is how many
// characters of the header line precede the text (e.g. "Subject: ").
QByteArray headerText(const QString &text, int used);

// A mailbox for the From, To and Cc headers, the display name encoded when needed.
QByteArray headerMailbox(const Mailbox &mailbox, int used);

// RFC 5322 date: "Sat, 12 Dec 2026 18:04:05 -0600".
QByteArray headerDate(const QDateTime &when);

// "<random@domain>", the domain taken from the sender's address.
QByteArray messageId(const QString &senderAddress);

// The Content-Disposition of an attachment, its file name in RFC 2231 form when it is not ASCII.
QByteArray attachmentDisposition(const QString &fileName);

// Text with every line break as CRLF, the form a mail body travels in.
QByteArray crlfText(const QString &text);

} // namespace capa::mail
