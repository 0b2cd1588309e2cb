#pragma once

#include "reports/MailBatch.h"

#include <QString>

class QWidget;

namespace capa {

// Runs the mailing off the screen's thread while a progress window over `parent` counts the messages;
// its "Cancelar" stops the mailing after the message being sent.
MailBatchResult sendWithProgress(QWidget *parent, const MailAccount &account, const QString &subject,
                                 const QList<OutgoingMail> &mails, const QString &label,
                                 const MailDone &afterEach = {});

// What a mailing did, for the closing message: how many went, and each address that failed and why.
QString mailingReport(const MailBatchResult &result, int total, int withoutAddress);

} // namespace capa
