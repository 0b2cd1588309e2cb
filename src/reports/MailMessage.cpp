/*
 * Builds the header and body pieces of a mail message as 7-bit bytes: display names and subjects
 * as RFC 2047 encoded words, quoted or encoded mailboxes, the date, a message identifier, an
 * attachment's disposition and CRLF body text. It also checks addresses and server names before
 * they reach the SMTP envelope or a URL. Each function stands alone and keeps no state apart from
 * its compiled patterns.
 */
#include "reports/MailMessage.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUuid>

namespace capa::mail {

namespace {

constexpr int lineLimit = 76;
// With "=?UTF-8?B?" and "?=" this leaves 63 characters of Base64 for a full continuation line.
constexpr int encodedWordLimit = 75; // RFC 2047: an encoded word is never longer, whatever room the line has
const QByteArray wordStart = "=?UTF-8?B?";
const QByteArray wordEnd = "?=";

bool isPlainPrintable(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    // Plain text that merely looks like an encoded word is encoded too, so a reader cannot decode
    // it by mistake.
    return !text.contains(QLatin1String("=?"));
}

QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
    return line;
}

// Encoded words of whole characters, each within the line limit, joined by folding.
QByteArray encodedWords(const QString &text, int used)
{
    QByteArray out;
    int lineStart = used;
    qsizetype i = 0;
    while (i < text.size()) {
        // For "Subject: " (used 9) the first word has room min(67, 75) - 12 = 55 characters, so 39
        // bytes; each continuation line starts at 1 and has room 63, so 45 bytes.
        const int room = qMin(lineLimit - lineStart, encodedWordLimit) - wordStart.size() - wordEnd.size();
        // A multiple of 3 gives Base64 without padding inside a word; the floor of 3 keeps the
        // loop moving when the line is already full.
        const int maxBytes = qMax(3, room / 4 * 3);
        QByteArray chunk;
        while (i < text.size()) {
            // Never split a character: a surrogate pair is one character.
            const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QByteArray bytes = text.mid(i, width).toUtf8();
            // The first character always goes in, even when it alone is wider than maxBytes.
            if (!chunk.isEmpty() && chunk.size() + bytes.size() > maxBytes)
                break;
            chunk += bytes;
            i += width;
        }
        if (!out.isEmpty())
            out += "\r\n ";
        out += wordStart + chunk.toBase64() + wordEnd;
        // Each continuation line begins with the folding blank.
        lineStart = 1;
    }
    return out;
}

} // namespace

Mailbox parseMailbox(const QString &text)
{
    const QString t = text.trimmed();
    // The last '<' is taken, so a display name may itself contain '<'.
    const qsizetype open = t.lastIndexOf(QLatin1Char('<'));
    if (open >= 0 && t.endsWith(QLatin1Char('>'))) {
        QString name = t.left(open).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
            name = name.mid(1, name.size() - 2);
        return {name, t.mid(open + 1, t.size() - open - 2).trimmed()};
    }
    return {{}, t};
}

bool isValidAddress(const QString &address)
{
    // Exactly one '@', with at least one allowed character on each side.
    static const QRegularExpression pattern(
        QStringLiteral("^[^\\s<>,;:\"()\\[\\]\\\\@]+@[^\\s<>,;:\"()\\[\\]\\\\@]+$"));
    for (QChar c : address) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return pattern.match(address).hasMatch();
}

bool isValidServerName(const QString &server)
{
    // A name of 1 to 253 characters starting with a letter or digit, or a bracketed IPv6 literal.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9._-]{0,252})$"));
    static const QRegularExpression ipv6(QStringLiteral("^\\[[0-9A-Fa-f:.]+\\]$"));
    return name.match(server).hasMatch() || ipv6.match(server).hasMatch();
}

QByteArray headerText(const QString &text, int used)
{
    const QString line = oneLine(text);
    // Plain text is not folded, only kept within the 998-character line limit of RFC 5322.
    if (isPlainPrintable(line) && used + line.size() <= 998)
        return line.toLatin1();
    return encodedWords(line, used);
}

QByteArray headerMailbox(const Mailbox &mailbox, int used)
{
    const QByteArray address = mailbox.address.toUtf8();
    const QString name = oneLine(mailbox.name).trimmed();
    if (name.isEmpty())
        return address;
    if (isPlainPrintable(name)) {
        QString quoted = name;
        // Backslash first, so the backslashes added before quotes are not doubled again.
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        return '"' + quoted.toLatin1() + "\" <" + address + '>';
    }
    return encodedWords(name, used) + " <" + address + '>';
}

QByteArray headerDate(const QDateTime &when)
{
    // An offset of -21600 seconds is -360 minutes, giving "-0600".
    const int offset = when.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    // The C locale keeps the day and month names in English whatever the system language is.
    return (QLocale::c().toString(when, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

QByteArray messageId(const QString &senderAddress)
{
    // The text after the last '@' is used.
    QString domain = senderAddress.section(QLatin1Char('@'), -1);
    if (!senderAddress.contains(QLatin1Char('@')) || !isValidServerName(domain))
        domain = QStringLiteral("localhost");
    return '<' + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + domain.toLatin1() + '>';
}

QByteArray attachmentDisposition(const QString &fileName)
{
    const QString name = oneLine(fileName);
    // A quote or backslash would need escaping, so such names take the RFC 2231 form instead.
    if (isPlainPrintable(name) && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\\')))
        return "Content-Disposition: attachment; filename=\"" + name.toLatin1() + '"';
    // The listed characters stay as they are; every other byte becomes %XX.
    return "Content-Disposition: attachment; filename*=UTF-8''" + name.toUtf8().toPercentEncoding("!#$&+-.^_`|~");
}

QByteArray crlfText(const QString &text)
{
    QString t = text;
    // CRLF and lone CR become LF first, so an existing CRLF does not turn into CRCRLF.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t.toUtf8();
}

} // namespace capa::mail
