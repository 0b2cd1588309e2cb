#pragma once

#include "data/ReportVariable.h"
#include "data/ResultSet.h"
#include "reports/MailBatch.h"

#include <QList>
#include <QString>

#include <functional>

namespace capa {

class MDLOPERACION;
class RowCursor;

// The DC-3 certificates sent by mail, one message per worker with his front and back as two PDFs: what
// the screen does between the worker list and the mailing, without its widgets.

// A worker of the list to be sent his certificate.
struct Dc3MailWorker {
    QString code;      // as the list shows it; names the files
    QString address;   // empty: he is counted, not mailed
    QString firstName; // for "<NombreTrabajador>"
    QString fullName;  // for the account of failures
};

// Which certificates the front prints: the year, the scheduled course ("0": all of the year) and
// attendance ("S": only those who attended), as the operations service takes them.
struct Dc3Selection {
    QString year;
    QString programming;
    QString attendance;
};

// Writes the definition `reportFile` over `data` to `outputName` + ".PDF"; false when it failed (reported).
using Dc3PdfWriter = std::function<bool(const QString &reportFile, const RowCursor &data,
                                        const QList<ReportVariable> &variables, const QString &outputName)>;

struct Dc3Mails {
    QList<OutgoingMail> mails; // attachments: front, then back
    int withoutAddress = 0;
    int notWritten = 0;     // workers whose PDFs could not be written; nothing of theirs is left behind
    bool cancelled = false; // stopped by the progress before the last worker
};

// Told before each worker (`done` of `total`); false stops the preparation.
using Dc3Progress = std::function<bool(int done, int total)>;

// Writes each worker's front (his own certificates) and back into `folder`, under names only his code
// gives, and makes his message from the template. `folder` should be private to this run. The
// certificates of the selection are read at once and shared out by worker; the back, the same for
// everyone, is written once and copied.
Dc3Mails prepareDc3Mails(const MDLOPERACION &service, const Dc3PdfWriter &writePdf, const QString &folder,
                         const QList<Dc3MailWorker> &workers, const Dc3Selection &selection,
                         const QList<ReportVariable> &variables, const QString &templateText,
                         const QString &companyName, const Dc3Progress &progress = {});

// The rows of `certificates` (capaFormatoDC3's) of one worker, in their order.
ResultSet dc3RowsOf(const ResultSet &certificates, const QVariant &workerCode);

// Removes a message's attachments once it was tried: what a certificate mailing hands to sendMailBatch,
// so that no worker's PDFs stay on disk longer than his message needs them.
MailDone removeAttachmentsWhenTried(const QList<OutgoingMail> &mails);

} // namespace capa
