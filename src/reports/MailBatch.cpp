/*
 * Sends a list of messages through a single MailComponent and helps prepare them. sendMailBatch
 * resets and refills the component for each message, so no recipient or attachment carries over,
 * while the component's connection can stay open from one message to the next. loadMailAccount
 * gathers the settings, certificate file and unscrambled password; readMailTemplate decodes a file
 * as UTF-8 or else Windows-1252; fillMailTemplate substitutes placeholders in a single pass.
 */
#include "reports/MailBatch.h"

#include "reports/MailComponent.h"
#include "reports/MailScramble.h"

#include <QFile>
#include <QStringDecoder>

namespace capa {

namespace {

// Windows-1252 where it differs from Latin-1 (0x80..0x9F); 0 marks the five unassigned bytes.
constexpr char16_t windows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString fromWindows1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Only 0x80..0x9F go through the table; every other byte, and a table entry of 0, becomes
        // the code point of the same value, as in Latin-1 (0xF3 gives U+00F3).
        const char16_t high = byte >= 0x80 && byte < 0xA0 ? windows1252High[byte - 0x80] : 0;
        text.append(high ? QChar(high) : QChar(byte));
    }
    return text;
}

} // namespace

MailBatchResult sendMailBatch(const MailAccount &account, const QString &subject, const QList<OutgoingMail> &mails,
                              const MailProgress &progress, const MailDone &done)
{
    MailBatchResult result;
    const int total = static_cast<int>(mails.size());
    MailComponent mail;
    for (const OutgoingMail &message : mails) {
        // Asked before each message with the count so far; refusing leaves cancelled set and
        // attempted telling how many were tried.
        if (progress && !progress(result.attempted, total)) {
            result.cancelled = true;
            return result;
        }
        // Reset clears the previous message's recipients and attachments; the account settings are
        // applied again after it.
        mail.Reset();
        applyMailSettings(mail, account.settings, account.password);
        mail.Subject = subject;
        mail.BodyFormat = 0;
        mail.BodyText = message.body;
        mail.Priority = 1;
        mail.CaFile = account.caFile;
        const QString address = message.address.trimmed();
        // Name and address are the same, which buildMessage turns into a bare address in To.
        mail.AddRecipient(address, address, MailComponent::To);
        int code = 0;
        for (const QString &path : message.attachments) {
            // The first unreadable attachment stops the loop; with code non-zero the message is
            // not sent and counts as failed.
            code = mail.AddAttachment(path);
            if (code != 0)
                break;
        }
        if (code == 0)
            code = mail.SendMail();
        mail.SSL_uninit();
        ++result.attempted;
        if (code == 0)
            ++result.sent;
        else
            result.failed.append({address, message.name, mail.GetLastErrDescription()});
        if (done)
            done(result.attempted - 1, code == 0);
    }
    if (progress)
        progress(result.attempted, total);
    return result;
}

MailAccount loadMailAccount(TAdoDataSource &dataSource, const QString &configPath, QString *scrambleError)
{
    MailAccount account;
    account.settings = readMailSettings(dataSource);
    account.caFile = mailCaFile(configPath);
    const ScrambleResult password = unscrambleMailPassword(account.settings.storedPassword);
    if (scrambleError)
        *scrambleError = password.ok() ? QString() : password.error;
    account.password = password.text;
    return account;
}

bool readMailTemplate(const QString &path, QString *text)
{
    text->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(bytes);
    *text = utf8.hasError() ? fromWindows1252(bytes) : decoded;
    return true;
}

QString fillMailTemplate(const QString &text, const QList<std::pair<QString, QString>> &values)
{
    // One pass over the template: a value that happens to read like a placeholder stays as it is.
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        bool replaced = false;
        if (text.at(at) == QLatin1Char('<')) {
            for (const auto &[placeholder, value] : values) {
                // Placeholders are tried in list order and the first that matches here wins, so
                // one that is a prefix of another, as "<Nombre" of "<NombreTrabajador>", must come
                // after it.
                if (!placeholder.isEmpty() && QStringView(text).mid(at).startsWith(placeholder)) {
                    out += value;
                    at += placeholder.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text.at(at++);
    }
    return out;
}

} // namespace capa
