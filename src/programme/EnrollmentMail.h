#pragma once

#include "reports/MailBatch.h"

#include <QList>
#include <QString>

class QWidget;

namespace capa {

// The notices by mail of enrollment: "you were enrolled" and "your enrollment was cancelled", written
// from plain-text templates the office prepares in the program's working folder.

extern const QString enrollmentTemplateFile;   // "FormatoMailInscritos.txt"
extern const QString cancellationTemplateFile; // "FormatoMailCancelaInscripcion.txt"
extern const QString enrollmentSubject;
extern const QString cancellationSubject;

// What the templates' placeholders are replaced with, besides the worker's name.
struct CourseMailFacts {
    QString companyName;    // <NombreEmpresa>
    QString courseName;     // <NombreCurso>
    QString startDate;      // <FechaInicio>
    QString endDate;        // <FechaFinal>
    QString hour;           // <Hora>: the first slot's start
    QString duration;       // <Duracion>: hours
    QString place;          // <Lugar>
    QString authorName;     // <AutorMail>: the mail settings' sender name
    QString authorPosition; // <PuestoAutor>
};

struct MailRecipient {
    QString address;
    QString name;
};

// The template with every placeholder replaced for one worker (his name trimmed).
QString courseMailBody(const QString &templateText, const CourseMailFacts &facts, const QString &workerName);

// One message per recipient that has an address, in order; those without one are left out.
QList<OutgoingMail> courseMails(const QString &templateText, const CourseMailFacts &facts,
                                const QList<MailRecipient> &recipients);

// Runs the mailing off the screen's thread while a progress window over `parent` counts the messages;
// its "Cancelar" stops the mailing after the message being sent.
MailBatchResult sendWithProgress(QWidget *parent, const MailAccount &account, const QString &subject,
                                 const QList<OutgoingMail> &mails, const QString &label);

// What a mailing did, for the closing message: how many went, and each address that failed and why.
QString mailingReport(const MailBatchResult &result, int total, int withoutAddress);

} // namespace capa
