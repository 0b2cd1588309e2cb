#include "reports/Dc3Mailing.h"

#include "data/MDLOPERACION.h"
#include "data/TSQLQuery.h"
#include "reports/Dc3Certificates.h"

#include <QDir>
#include <QFile>

namespace capa {

using namespace Qt::Literals::StringLiterals;

Dc3Mails prepareDc3Mails(const MDLOPERACION &service, const Dc3PdfWriter &writePdf, const QString &folder,
                         const QList<Dc3MailWorker> &workers, const Dc3Selection &selection,
                         const QList<ReportVariable> &variables, const QString &templateText,
                         const QString &companyName)
{
    Dc3Mails out;
    Dc3FileNames names;
    const QDir dir(folder);
    // Every worker's back prints the same record of the company: read once for the whole mailing.
    OpenQuery backRows;
    for (const Dc3MailWorker &worker : workers) {
        const QString address = worker.address.trimmed();
        if (address.isEmpty()) {
            ++out.withoutAddress;
            continue;
        }
        const QString code = worker.code.trimmed();
        const QString front = dir.filePath(names.front(code));
        const QString back = dir.filePath(names.back(code));
        const OpenQuery frontRows = service.capaFormatoDC3(code.rightJustified(8, u' '), selection.year,
                                                           selection.programming, selection.attendance);
        if (!backRows)
            backRows = service.consultaEmpresa();
        const bool written = frontRows && backRows && writePdf(dc3FrontReport, *frontRows, variables, front) &&
                             writePdf(dc3BackReport, *backRows, variables, back);
        if (!written) {
            QFile::remove(front + u".PDF"_s);
            ++out.notWritten;
            continue;
        }
        out.mails.append({address,
                          worker.fullName,
                          dc3MailBody(templateText, companyName, worker.firstName),
                          {front + u".PDF"_s, back + u".PDF"_s}});
    }
    return out;
}

MailDone removeAttachmentsWhenTried(const QList<OutgoingMail> &mails)
{
    return [&mails](int index, bool) {
        for (const QString &file : mails.at(index).attachments)
            QFile::remove(file);
    };
}

} // namespace capa
