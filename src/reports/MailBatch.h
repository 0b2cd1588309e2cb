#pragma once

#include "reports/MailSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A mailing: one message per recipient from the saved account, sent one after another, with progress,
// a way to stop, and an account of what went and what did not. The enrollment notices use it and so
// can any other mailing (certificates with their PDF attached, say). No widgets here.
namespace capa {

// One message of a mailing: who gets it and what it says.
struct OutgoingMail {
    QString address;
    QString name;            // the recipient's name, for the account of failures
    QString body;            // plain text
    QStringList attachments; // file paths
};

struct FailedMail {
    QString address;
    QString name;
    QString description; // the mail component's reason
};

struct MailBatchResult {
    int sent = 0;
    int attempted = 0;      // messages handed to the server (or refused before): sent + failed
    bool cancelled = false; // stopped before the last message
    QList<FailedMail> failed;
};

// What a mailing sends with: the account, its password in clear, and the certificates to trust.
struct MailAccount {
    MailSettings settings;
    QString password;
    QString caFile;
};

// Called before each message (done = messages finished so far, of total) and once more at the end
// (done == total); answering false stops the mailing before the next message. It may be called from
// whatever thread runs the mailing.
using MailProgress = std::function<bool(int done, int total)>;
// Called after each message was tried (index in the list, whether it went), from the mailing's thread:
// where a mailing removes what it made only for that message.
using MailDone = std::function<void(int index, bool sent)>;

// Sends each message, in order, to its address alone under `subject`. A message that cannot be sent
// (refused address, server down, bad settings) is counted in `failed` and the mailing goes on.
MailBatchResult sendMailBatch(const MailAccount &account, const QString &subject, const QList<OutgoingMail> &mails,
                              const MailProgress &progress = {}, const MailDone &done = {});

// The saved account (readMailSettings) with its password unscrambled and the certificates config.ini
// names. `scrambleError` gets the unscrambling's stop message when it did not finish (the characters
// converted so far are used), empty otherwise.
MailAccount loadMailAccount(TAdoDataSource &dataSource, const QString &configPath, QString *scrambleError);

// The text of a template file prepared beside the program: UTF-8, or, when it is not valid UTF-8, the
// Windows code page a text editor on the users' desktops writes (so "capacitación" arrives intact
// either way). Empty and false when the file cannot be read.
bool readMailTemplate(const QString &path, QString *text);

// Every occurrence of each placeholder ("<NombreTrabajador>", each starting with "<") replaced by its value.
QString fillMailTemplate(const QString &text, const QList<std::pair<QString, QString>> &values);

} // namespace capa
