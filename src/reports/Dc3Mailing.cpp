/*
 * Prepares one DC-3 mail per worker. For each worker with an address it writes his front from his
 * own rows of one shared certificate query and copies a back that was written once from the
 * company record, then builds his message. Workers with no address, or whose files fail, are only
 * counted. The progress callback is asked before each worker and can cancel.
 * removeAttachmentsWhenTried gives the batch sender a callback that deletes a message's files once
 * it has been tried.
 */
#include "reports/Dc3Mailing.h"

#include "data/MDLOPERACION.h"
#include "data/TSQLQuery.h"
#include "reports/Dc3Certificates.h"

#include <QDir>
#include <QFile>

namespace capa {

using namespace Qt::Literals::StringLiterals;

namespace {

// Rows already read, handed to a report as a query's would be.
class ReadRows : public RowCursor {
public:
    // Lets rows already picked out be passed to writePdf, which takes a RowCursor.
    explicit ReadRows(ResultSet rows) { setResult(std::move(rows)); }
};

} // namespace

// Codes are compared as numbers, so " 0012" and "12" are the same worker, and a code that does not
// parse becomes 0. The result keeps the columns of the whole set.
ResultSet dc3RowsOf(const ResultSet &certificates, const QVariant &workerCode)
{
    ResultSet some{certificates.columns, {}};
    const int column = certificates.columnIndex(u"codigo"_s);
    const qlonglong code = workerCode.toString().trimmed().toLongLong();
    for (const Row &row : certificates.rows)
        if (row.value(column).toLongLong() == code)
            some.rows.append(row);
    return some;
}

Dc3Mails prepareDc3Mails(const MDLOPERACION &service, const Dc3PdfWriter &writePdf, const QString &folder,
                         const QList<Dc3MailWorker> &workers, const Dc3Selection &selection,
                         const QList<ReportVariable> &variables, const QString &templateText,
                         const QString &companyName, const Dc3Progress &progress)
{
    Dc3Mails out;
    Dc3FileNames names;
    const QDir dir(folder);
    // One query for every worker's front, and the company's record every back prints, read when the
    // first worker with an address comes.
    OpenQuery frontRows;
    OpenQuery backRows;
    QString sharedBack; // the back as written once, copied for each worker
    const int total = static_cast<int>(workers.size());
    for (int done = 0; done < total; ++done) {
        // A cancel keeps the mails already prepared and skips the final progress call.
        if (progress && !progress(done, total)) {
            out.cancelled = true;
            break;
        }
        const Dc3MailWorker &worker = workers.at(done);
        const QString address = worker.address.trimmed();
        if (address.isEmpty()) {
            ++out.withoutAddress;
            continue;
        }
        const QString code = worker.code.trimmed();
        const QString front = dir.filePath(names.front(code));
        const QString back = dir.filePath(names.back(code));
        // The queries run lazily, only once a worker with an address comes, and a query that came
        // back empty is tried again for the next worker.
        if (!frontRows)
            frontRows = service.capaFormatoDC3(u"0"_s, selection.year, selection.programming, selection.attendance);
        if (!backRows)
            backRows = service.consultaEmpresa();
        // The back goes to "reverso.PDF" in the folder; if writing fails, it is tried again for
        // the next worker.
        if (sharedBack.isEmpty() && backRows &&
            writePdf(dc3BackReport, *backRows, variables, dir.filePath(u"reverso"_s)))
            sharedBack = dir.filePath(u"reverso.PDF"_s);
        const bool written =
            frontRows && !sharedBack.isEmpty() &&
            writePdf(dc3FrontReport, ReadRows(dc3RowsOf(frontRows->result(), code)), variables, front) &&
            QFile::copy(sharedBack, back + u".PDF"_s);
        // On failure both of the worker's files are removed, so nothing of his is left behind.
        if (!written) {
            QFile::remove(front + u".PDF"_s);
            QFile::remove(back + u".PDF"_s);
            ++out.notWritten;
            continue;
        }
        out.mails.append({address,
                          worker.fullName,
                          dc3MailBody(templateText, companyName, worker.firstName),
                          {front + u".PDF"_s, back + u".PDF"_s}});
    }
    // The shared back is deleted once every worker has his own copy.
    if (!sharedBack.isEmpty())
        QFile::remove(sharedBack);
    if (progress && !out.cancelled)
        progress(total, total);
    return out;
}

// The callback holds `mails` by reference, so that list must outlive the batch that calls it, and
// each index must lie within it.
MailDone removeAttachmentsWhenTried(const QList<OutgoingMail> &mails)
{
    return [&mails](int index, bool) {
        for (const QString &file : mails.at(index).attachments)
            QFile::remove(file);
    };
}

} // namespace capa
