/*
 * Runs a mail batch on a worker thread while a modal progress dialog and a local event loop keep
 * the window responsive, and then turns the batch's result into the closing summary text. The
 * screen's thread sits in the loop, the worker posts each progress step back to the dialog, and
 * the worker's last posted call ends the loop before the thread is joined.
 */
#include "reportsui/MailProgress.h"

#include <QEventLoop>
#include <QProgressDialog>

#include <atomic>
#include <thread>

namespace capa {

using namespace Qt::Literals::StringLiterals;

MailBatchResult sendWithProgress(QWidget *parent, const MailAccount &account, const QString &subject,
                                 const QList<OutgoingMail> &mails, const QString &label, const MailDone &afterEach)
{
    const int total = static_cast<int>(mails.size());
    QProgressDialog dialog(label, u"Cancelar"_s, 0, total, parent);
    dialog.setObjectName(u"dlgEnvioCorreos"_s);
    dialog.setWindowTitle(u"Envío de correos"_s);
    dialog.setWindowModality(Qt::WindowModal);
    // Zero minimum duration shows the dialog at once; with no auto-close or auto-reset, reaching
    // the maximum neither hides nor resets it while the loop is still running.
    dialog.setMinimumDuration(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setValue(0);

    // The mail component blocks while it talks to the server (up to its time-out): it runs on a thread
    // of its own so the window keeps painting and "Cancelar" is heard.
    std::atomic_bool stop{false};
    // The flag is only read by the worker, between messages, through the progress callback's
    // return value.
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&stop] { stop = true; });
    QEventLoop loop;
    MailBatchResult result;
    // Everything is captured by reference; this holds because join below runs before any of these
    // locals go out of scope.
    std::thread worker([&] {
        result = sendMailBatch(
            account, subject, mails,
            [&](int done, int) {
                // The worker must not touch the dialog directly, so each update is queued to the
                // dialog's thread.
                QMetaObject::invokeMethod(
                    &dialog,
                    [&dialog, done] {
                        // Once cancelled, later updates are dropped so the bar stays where the
                        // user stopped it.
                        if (!dialog.wasCanceled())
                            dialog.setValue(done);
                    },
                    Qt::QueuedConnection);
                // Returning false tells the batch to stop after the current message.
                return !stop.load();
            },
            afterEach);
        // Posted after the last progress, so the loop ends once every update has been handled.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return result;
}

// For example, 7 sent of 10, with the batch cancelled after 8 attempts, gives "Correos enviados: 7
// de 10." and "2 correos no se enviaron"; the address-less and failure lines appear only when they
// apply.
QString mailingReport(const MailBatchResult &result, int total, int withoutAddress)
{
    QStringList lines;
    lines << u"Correos enviados: %1 de %2."_s.arg(result.sent).arg(total);
    if (withoutAddress > 0)
        lines << u"Trabajadores sin correo electrónico: %1."_s.arg(withoutAddress);
    if (result.cancelled)
        lines << u"Envío cancelado: %1 correos no se enviaron."_s.arg(total - result.attempted);
    if (!result.failed.isEmpty()) {
        lines << u"No se pudo enviar a:"_s;
        for (const FailedMail &f : result.failed) {
            QString line = u"  "_s + f.address;
            if (!f.name.isEmpty())
                line += u" ("_s + f.name + u')';
            if (!f.description.isEmpty())
                line += u": "_s + f.description;
            lines << line;
        }
    }
    return lines.join(u'\n');
}

} // namespace capa
